// Table loading at start-up, table by table: each static game table loaded from generated
// files of 10,000 rows each (rows per second, every file's rows counted), beside the bare store
// reading one such file (BM_BareStoreLoad) and a bare TinyXML parse of that file's text
// (BM_BareTinyXmlParse), the baselines the tables' figures compare with.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include "bench/game/data/GeneratedTableTree.h"
#include "game/data/AchievementData.h"
#include "game/data/AnimalData.h"
#include "game/data/BuffData.h"
#include "game/data/BuildingData.h"
#include "game/data/ContestRewardData.h"
#include "game/data/EnterPrizeData.h"
#include "game/data/ItemData.h"
#include "game/data/LanguageData.h"
#include "game/data/PlayerLevelUpData.h"
#include "game/data/RewardData.h"
#include "game/data/SerialRewardData.h"
#include "game/data/SoldierData.h"
#include "game/data/StoreData.h"
#include "game/data/f_filter_data.h"
#include "game/foundation/AccountPlatform.h"

namespace {

// Shared by every file, which is what lets BM_TableLoad count rows as files times kRows. A file
// with another row count would make its table's rate wrong.
constexpr int kRows = 10000;
constexpr int kAllLanguagesChannel = 19;

// Each function returns only a row's attributes; the tree adds the row tag around them. The list
// is built once and the functions run when the files are written.
const std::vector<GeneratedFile>& generatedFiles() {
    static const std::vector<GeneratedFile> files = {
        {"config/table/Achievement.xml", kRows,
         [](int i) {
             // The quote that closes the id opens the next literal, so row 3 begins id="3"
             // param1_2="10". A literal put after a number has to start with that quote or the
             // file is no longer valid XML.
             return "id=\"" + std::to_string(i) +
                    "\" param1_2=\"10\" reward_type1_1=\"1\" "
                    "reward1_1=\"5\" param2_2=\"50\" reward_type2_1=\"3\" reward2_1=\"100\" "
                    "reward_type2_2=\"4\" reward2_2=\"7\" param3_2=\"200\"";
         }},
        {"config/AchievementData.xml", kRows,
         [](int i) {
             // Has the same ids 0 to 9999 as the file above, so every achievement occurs in both.
             return "id=\"" + std::to_string(i) + "\" title=\"achievement_" + std::to_string(i) +
                    "\" open_limit_type=\"1\" hint_btn=\"2\" step1_desc=\"first\" "
                    "step2_desc=\"second\" step3_desc=\"third\"";
         }},
        {"config/table/AnimalData.xml", kRows,
         [](int i) {
             return "id=\"" + std::to_string(i) + "\" output=\"0.25\" max_reserve=\"200\"";
         }},
        {"config/AnimalClient.xml", kRows,
         [](int i) {
             // The ids match those of the file above, row for row.
             return "id=\"" + std::to_string(i) +
                    "\" name=\"animal\" pic_name=\"a.png\" desc=\"d\"";
         }},
        {"config/BuffData.xml", kRows,
         [](int i) {
             return "id=\"" + std::to_string(i) +
                    "\" level=\"2\" name=\"buff\" icon=\"b.png\" "
                    "common_desc=\"faster\"";
         }},
        // A hundred building types of a hundred levels each.
        {"config/table/BuildInfo.xml", kRows,
         [](int i) {
             // The type is the id divided by 100: row 250 is type 2 with max_hp 350. The bare
             // store and the bare parse read this file too, so a change to its attributes moves
             // both baselines as well as the building table's figure.
             return "id=\"" + std::to_string(i) + "\" type=\"" + std::to_string(i / 100) +
                    "\" max_hp=\"" + std::to_string(100 + i) +
                    "\" max_reserve=\"1000\" "
                    "damage=\"5\" output=\"0.25\" operate_money_type=\"0\"";
         }},
        {"config/BuildClientInfo.xml", kRows,
         [](int i) {
             // These rows have a type and no id. Types run from 0 to 9999, while the file above
             // uses only 0 to 99, so most rows here describe a type that has no levels there.
             return "type=\"" + std::to_string(i) +
                    "\" name=\"building\" pic_name=\"b.png\" "
                    "desc=\"d\"";
         }},
        {"config/table/BuildUpLevel.xml", kRows,
         [](int i) {
             // Types in blocks of a hundred as in BuildInfo.xml, with levels counted from 1: row
             // 250 is type 2, level 51, and row 299 ends that type at level 100.
             return "id=\"" + std::to_string(i) + "\" type=\"" + std::to_string(i / 100) +
                    "\" level=\"" + std::to_string(i % 100 + 1) +
                    "\" consume=\"500\" "
                    "lobby_level=\"2\" uplevel_time=\"60\" hero_level=\"3\"";
         }},
        {"config/table/BuildNumLimit.xml", kRows,
         [](int i) {
             // Only the id varies; the limits are the same in each row.
             return "id=\"" + std::to_string(i) +
                    "\" build_gold_ore=\"3\" build_coffers=\"2\" "
                    "wall=\"50\" barracks=\"4\" guard_tower=\"5\" king=\"1\"";
         }},
        {"config/contest_reward.xml", kRows,
         [](int i) { return "id=\"" + std::to_string(i) + "\" xisui=\"10\" meat=\"1000\""; }},
        {"config/EnterPrize.xml", kRows,
         [](int i) {
             return "id=\"" + std::to_string(i) +
                    "\" pic_path1=\"day.png\" desc1=\"a\" desc2=\"b\"";
         }},
        {"config/table/award_seven_days.xml", kRows,
         [](int i) {
             return "id=\"" + std::to_string(i) +
                    "\" reward_type_1=\"1\" reward_type_id_1=\"0\" "
                    "reward_type_num_1=\"500\"";
         }},
        {"config/ChatBan.xml", kRows,
         [](int i) {
             // ID and Name are capitalised in this file alone, and XML attribute names are
             // case-sensitive. Each word is different, word0 to word9999, so no row repeats
             // another.
             return "ID=\"" + std::to_string(i) + "\" Name=\"word" + std::to_string(i) + "\"";
         }},
        {"config/table/ItemInfo.xml", kRows,
         [](int i) {
             // Each item's compose is the id after its own, so the rows form one long chain. The
             // last row, 9999, names 10000, which has no row.
             return "id=\"" + std::to_string(i) + "\" quality=\"2\" compose=\"" +
                    std::to_string(i + 1) + "\" num=\"5\" cost=\"10\"";
         }},
        {"config/ItemData.xml", kRows,
         [](int i) {
             // Eight rows in a run share a relation_id: the first four have item_type 1 and the
             // next four item_type 2, each four with colors 1 to 4. Row 13 has relation 1, type 2
             // and color 2, and no other row has that combination.
             return "id=\"" + std::to_string(i) + "\" name=\"item\" icon=\"i.png\" color=\"" +
                    std::to_string(i % 4 + 1) + "\" relation_id=\"" + std::to_string(i / 8) +
                    "\" item_type=\"" + std::to_string(i / 4 % 2 + 1) + "\"";
         }},
        {"config/LanguageListClient.xml", kRows,
         [](int i) {
             return "id=\"" + std::to_string(i) +
                    "\" language_name=\"language\" pic_name=\"f.png\"";
         }},
        {"config/table/PlayerUplevel.xml", kRows,
         [](int i) {
             // The exp grows by 10 with each row, so it rises strictly with the id.
             return "id=\"" + std::to_string(i) + "\" exp=\"" + std::to_string(i * 10) + "\"";
         }},
        {"config/RewardData.xml", kRows,
         [](int i) {
             return "id=\"" + std::to_string(i) +
                    "\" quanlity=\"3\" num=\"10\" type=\"2\" "
                    "icon=\"r.png\" name=\"reward\"";
         }},
        {"config/HeroReward.xml", kRows,
         [](int i) {
             // The ids are those of RewardData.xml, and every row carries the same hero.
             return "id=\"" + std::to_string(i) + "\" hero_type=\"101\" star=\"2\" elite=\"1\"";
         }},
        {"config/table/serial_reward.xml", kRows,
         [](int i) { return "id=\"" + std::to_string(i) + "\" reward_type=\"2\" param1=\"100\""; }},
        // Twelve soldier types of many levels.
        {"config/table/CreatePrivatesInfo.xml", kRows,
         [](int i) {
             // The types take turns from row to row instead of coming in blocks as the buildings
             // do: row 0 is type 1, row 11 type 12, and row 12 type 1 again. Types 1 to 4 get 834
             // rows and the others 833.
             return "id=\"" + std::to_string(i) + "\" type=\"" + std::to_string(i % 12 + 1) +
                    "\" armory_level=\"3\" weight=\"2\" cost=\"50\" create_time=\"30\"";
         }},
        {"config/PrivatesClientInfo.xml", kRows,
         [](int i) {
             // Keyed by type like BuildClientInfo.xml, with types 0 to 9999, of which the file
             // above uses only 1 to 12.
             return "type=\"" + std::to_string(i) +
                    "\" name=\"soldier\" pic_name=\"s.png\" "
                    "speed=\"90\"";
         }},
        {"config/table/ShopData.xml", kRows,
         [](int i) {
             return "id=\"" + std::to_string(i) +
                    "\" type=\"3\" type_ex=\"12\" param1=\"7\" "
                    "cost_type=\"3\" cost=\"80\"";
         }},
        {"config/ShopDataClient.xml", kRows,
         [](int i) {
             // Spreads the goods over 512 classes, 0 to 511: rows 1 and 513 are both in class 1.
             // Classes 0 to 271 get 20 rows and the others 19.
             return "id=\"" + std::to_string(i) + "\" shop_class=\"" + std::to_string(i % 512) +
                    "\" name=\"goods\" pic_name=\"g.png\" skin_name=\"skin\"";
         }},
    };
    return files;
}

// The generated files, with every row of the language list read.
class GeneratedTree {
public:
    // The files are written and the default file system is set before the channel is chosen, all
    // of it before the first benchmark that calls generatedTree() loads anything.
    GeneratedTree() : m_files("table-bench", generatedFiles()) {
        m_platform.setChannelId(kAllLanguagesChannel);
    }

    // The bytes of a generated file.
    std::string text(const char* path) const { return m_files.text(path); }

private:
    // Declared first, so it is built before the platform object and destroyed after it.
    GeneratedTableTree m_files;
    AccountPlatform m_platform;
};

// The first call writes all 24 files, 240,000 rows; later calls return the same tree. Benchmarks
// that need only the files on disk call it and ignore the result.
const GeneratedTree& generatedTree() {
    static GeneratedTree tree;
    return tree;
}

void BM_BareTinyXmlParse(benchmark::State& state) {
    // The text is read into memory before timing, so the loop measures no file access. Each
    // iteration builds and destroys its own document, and both are timed.
    const std::string text = generatedTree().text("config/table/BuildInfo.xml");
    for (auto _ : state) {
        TiXmlDocument document;
        document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
        if (document.Error()) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(document.FirstChild());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BareTinyXmlParse)->Unit(benchmark::kMillisecond);

void BM_BareStoreLoad(benchmark::State& state) {
    // Needed before the load: it creates the file and sets the file system that the store reads
    // through by default.
    generatedTree();
    runBareStoreLoad(state, "config/table/BuildInfo.xml", kRows);
}
BENCHMARK(BM_BareStoreLoad)->Unit(benchmark::kMillisecond);

// A table's load (and the clear that empties it for the next), counting the rows of its files.
template <class Table, int Files>
void BM_TableLoad(benchmark::State& state) {
    // The tree has to exist before the table's first load, and it is made outside the timed loop.
    generatedTree();
    Table table;
    for (auto _ : state) {
        table.load();
        // The clear is left out of the time, so the figure is for load() alone, each time into a
        // cleared table.
        state.PauseTiming();
        table.clear();
        state.ResumeTiming();
    }
    // The iteration count comes first, so the whole product is computed in its 64-bit type. A
    // table of two files counts 20,000 rows per iteration.
    state.SetItemsProcessed(state.iterations() * Files * kRows);
}
// The second argument is the number of generated files the table reads. It only scales the
// reported rate, so it has to be changed by hand when a table gains or loses a file. Over all the
// tables it adds up to the 24 files generated above.
BENCHMARK_TEMPLATE(BM_TableLoad, AchievementData, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_TableLoad, AnimalData, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_TableLoad, BuffData, 1)->Unit(benchmark::kMillisecond);
// The four are the level, client, upgrade and number-limit files, 40,000 rows for each load.
BENCHMARK_TEMPLATE(BM_TableLoad, BuildingData, 4)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_TableLoad, ContestRewardData, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_TableLoad, EnterPrizeData, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_TableLoad, f_filter_data, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_TableLoad, ItemData, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_TableLoad, LanguageData, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_TableLoad, PlayerLevelUpData, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_TableLoad, RewardData, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_TableLoad, SerialRewardData, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_TableLoad, SoldierData, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_TableLoad, StoreData, 2)->Unit(benchmark::kMillisecond);

}  // namespace
