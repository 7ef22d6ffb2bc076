#pragma once
#include <functional>
#include <set>
#include <string>

class CCNode;

// The layouts one holder could not read. A holder that reads the same layout again and again
// (every frame, for every object) reads through it: a layout that failed once is logged that
// once and never read again, so a missing data file costs neither a log line nor a file
// access per frame, and the holder shows what it has without it.
class UnreadableLayouts {
public:
    // `holder` names the reader in the log line.
    explicit UnreadableLayouts(const char* holder) : m_holder(holder) {}

    // What `read` makes of the layout; null without reading for a layout that failed before.
    CCNode* read(const char* layout, const std::function<CCNode*(const char*)>& read);

private:
    const char* m_holder;
    std::set<std::string> m_layouts;
};
