#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/data/InstructionSystem.h"
#include "tests/game/data/TextFileSystem.h"

// Guide scripts for the screens' tests, read into a guide of the test's own.
namespace guide_scripts {

// Overlays that draw nothing and keep the runner's calls, in order: "createOverlays",
// "removeOverlays", "darkLayer 1" or "darkLayer 0", "aside <text>|<action>".
class RecordingOverlays : public GuideOverlays {
public:
    void createOverlays() override { calls.push_back("createOverlays"); }
    void removeOverlays() override { calls.push_back("removeOverlays"); }
    void showDarkLayer(bool on) override { calls.push_back(on ? "darkLayer 1" : "darkLayer 0"); }
    void showAside(const std::string& text, const std::string& action) override {
        calls.push_back("aside " + text + "|" + action);
    }
    std::vector<std::string> calls;
};

// Gives the guide recording overlays and answers them.
inline RecordingOverlays& recordOverlays(InstructionSystem& guide) {
    auto overlays = std::make_unique<RecordingOverlays>();
    RecordingOverlays& kept = *overlays;
    guide.setOverlays(std::move(overlays));
    return kept;
}

// The calls the guide's recording overlays kept; none when it has others.
inline std::vector<std::string> overlayCalls(const InstructionSystem& guide) {
    auto* overlays = dynamic_cast<const RecordingOverlays*>(&guide.overlays());
    return overlays ? overlays->calls : std::vector<std::string>{};
}

// Stays on its first action for good (a call whose jump rule never holds) and lets every touch
// through, moves included.
inline std::string staying(const std::string& name) {
    return "<script name=\"" + name +
           "\"><call function=\"filter_move_event\" param=\"0\"/>"
           "<call function=\"hide_arrow\" jump=\"training@1\"/></script>";
}

// Waits for good: its prerequisite never holds.
inline std::string waiting(const std::string& name) {
    return "<script name=\"" + name + "\" prerequisite=\"training@1\"/>";
}

// Shows its name in an aside and ends at once.
inline std::string passing(const std::string& name) {
    return "<script name=\"" + name + "\"><aside text=\"" + name + "\"/></script>";
}

// Replaces the guide's scripts with these, its overlays with recording ones.
inline void load(InstructionSystem& guide, const std::string& scripts) {
    recordOverlays(guide);
    TextFileSystem files("<guide>" + scripts + "</guide>");
    guide.clear();
    guide.load(&files);
}

// The first scripts of the guide's chains, bottom first.
inline std::vector<std::string> chainNames(const InstructionSystem& guide) {
    std::vector<std::string> names;
    for (const auto& chain : guide.chains()) names.push_back(chain.firstScript);
    return names;
}

// The texts of the asides shown so far, in order: the passing scripts that ran.
inline std::vector<std::string> asidesShown(const InstructionSystem& guide) {
    std::vector<std::string> texts;
    const std::string prefix = "aside ";
    for (const std::string& call : overlayCalls(guide))
        if (call.compare(0, prefix.size(), prefix) == 0)
            texts.push_back(call.substr(prefix.size(), call.find('|') - prefix.size()));
    return texts;
}

}  // namespace guide_scripts
