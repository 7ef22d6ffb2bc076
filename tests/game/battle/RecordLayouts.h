#pragma once
#include <functional>
#include <string>

// The layouts of the battle result, the record list and its rows, boxes and widgets as the
// tests write them, on the test window, with "fonts/box.fnt" for their number labels (the
// battle HUD's layouts write it). Rows are 207 high as the list places them; the list's pages
// show two rows. Every member a class binds is there; buttons are bare controls.
namespace record_layouts {

void writeRecordLayouts(const std::function<void(const std::string&, const std::string&)>& write);

}  // namespace record_layouts
