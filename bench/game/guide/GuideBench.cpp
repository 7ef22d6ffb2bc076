// The guide's hot paths: reading a script file of 500 scripts into the guide (scripts per
// second) beside a bare TinyXML parse of the same text, the floor of any load; and a frame of
// a running guide, its update and the touch filter's question about one touch, on a mask whose
// three jump rules all fail (frames per second).
#include <string>

#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include "engine/CCTouch.h"
#include "engine/CCTouchDelegateProtocol.h"
#include "game/data/InstructionSystem.h"
#include "tests/game/data/TextFileSystem.h"

namespace {

constexpr int kScripts = 500;

// Scripts as the sample guide writes them: rules on the script, masks with jump rules, asides
// and calls.
const std::string& scriptFile() {
    static const std::string text = [] {
        std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<guide>\n";
        for (int i = 0; i < kScripts; ++i) {
            const std::string n = std::to_string(i);
            out += "  <script name=\"script-" + n +
                   "\" exception=\"!instro_id@128\" continue=\"instro_id@" + n +
                   "\" next_script=\"script-" + std::to_string(i + 1) + "\">\n";
            out += "    <spokesman visible=\"1\" sprite=\"" + std::to_string(i % 3) + "\"/>\n";
            out += "    <aside text=\"step " + n + " of the guide\" stop=\"1\"/>\n";
            out +=
                "    <ui_mask target=\"upgrade\" arrow_x=\"0.5\" arrow_y=\"1\" "
                "jump=\"ui@upgrade\"" +
                std::string(" jump1=\"time@8\" jump1_off=\"2\"/>\n");
            out += "    <unit_mask target=\"" + n +
                   "\" id_type=\"building_type\" jump=\"unit_select@1@building_type\"/>\n";
            out += "    <call function=\"add_intro_flag\" param=\"" + n + "\"/>\n";
            out += "  </script>\n";
        }
        return out + "</guide>\n";
    }();
    return text;
}

void BM_GuideLoad(benchmark::State& state) {
    InstructionSystem guide;
    TextFileSystem files(scriptFile());
    for (auto _ : state) {
        guide.clear();
        guide.load(&files);
        benchmark::DoNotOptimize(guide.scripts().size());
    }
    state.SetItemsProcessed(state.iterations() * kScripts);
}
BENCHMARK(BM_GuideLoad);

void BM_BareTinyXmlParse(benchmark::State& state) {
    for (auto _ : state) {
        TiXmlDocument document;
        document.Parse(scriptFile().c_str(), nullptr, TIXML_ENCODING_UTF8);
        benchmark::DoNotOptimize(document.FirstChildElement());
    }
    state.SetItemsProcessed(state.iterations() * kScripts);
}
BENCHMARK(BM_BareTinyXmlParse);

void BM_GuideFrame(benchmark::State& state) {
    InstructionSystem guide;
    TextFileSystem files(R"(<guide><script name="frame">
      <ui_mask target="upgrade" jump="training@1" jump1="instro_id@64" jump2="time@100000"/>
    </script></guide>)");
    guide.clear();
    guide.load(&files);
    InstructionSystem::Screens screens;
    screens.noVisiblePopLayer = [] { return true; };
    guide.setScreens(screens);
    guide.startScript("frame", 1);
    if (!dynamic_cast<UIMask*>(guide.currentAction()))
        state.SkipWithError("the mask is not current");
    CCTouch touch;
    touch.setTouchInfo(0, 100, 100);
    for (auto _ : state) {
        guide.update(1.0f / 60);
        benchmark::DoNotOptimize(guide.filterTouch(CCTOUCHBEGAN, &touch));
    }
    state.SetItemsProcessed(state.iterations());
    guide.resetRunState();
}
BENCHMARK(BM_GuideFrame);

}  // namespace
