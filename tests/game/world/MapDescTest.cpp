/*
 * Checks how a map's description is read from "config/maps.xml" and what stands in for values that
 * are absent or unusable. Each test writes its files into a resource sandbox, and read() then
 * fills a fresh MapDesc by name. An empty name or an absent file gives the complete built-in map,
 * whereas a file without the wanted row gives little more than the border. The built-in width can
 * come from the client config, which is global and is therefore cleared after each test.
 */
#include "game/world/MapDesc.h"

#include <gtest/gtest.h>

#include "game/data/ClientConfig.h"
#include "tests/game/ui/ResourceSandbox.h"

namespace {

// The first row sets every attribute, the second just the ground, and the others each hold one
// fx_format or blank_width to be accepted or rejected.
const char* const kMaps = R"(<maps>
  <map name="snow" ground="map/snow.png" deco="map/snow_edge.png" blank_width="400"
       fx_format="ruin/%d.ccbi" water="map/ice.png" mask="map/snow_mask.png" base_ext="_snow"
       weather="layout/snowfall.ccbi"/>
  <map name="plain" ground="map/plain.png"/>
  <map name="twoFormats" fx_format="ruin/%d_%d.ccbi"/>
  <map name="floatFormat" fx_format="ruin/%f.ccbi"/>
  <map name="stringFormat" fx_format="ruin/%s.ccbi"/>
  <map name="noFormat" fx_format="ruin/only.ccbi"/>
  <map name="percentAndOne" fx_format="100%%/%03d.ccbi"/>
  <map name="zeroWidth" blank_width="0"/>
  <map name="negativeWidth" blank_width="-5"/>
</maps>)";

constexpr const char* kDefaultFx = "sprit/building/fx_%02d_b.ccbi";

class MapDescs : public ::testing::Test {
protected:
    void TearDown() override { clientConfig().clear(); }
    // Starts from a new description each time, so no value of an earlier read can hide a missing
    // default.
    MapDesc read(const std::string& name) {
        MapDesc desc;
        readMapDesc(desc, name);
        return desc;
    }
    ResourceSandbox resources;
};

TEST_F(MapDescs, AnEmptyNameOrNoFileGivesTheBuiltInMap) {
    for (bool withFile : {false, true}) {
        if (withFile) resources.write("config/maps.xml", kMaps);
        for (const char* name : {"", "snow"}) {
            // With the file present "snow" would find its row, so three combinations remain: no
            // file with either name, and the file with the empty name.
            if (withFile && *name) continue;
            const MapDesc desc = read(name);
            EXPECT_EQ(desc.ground, "map/texture01.jpg") << name;
            EXPECT_EQ(desc.deco, "map/edge.png");
            EXPECT_EQ(desc.fx_format, kDefaultFx);
            EXPECT_EQ(desc.water, "map/edge_water.png");
            EXPECT_EQ(desc.mask, "map/edge_zhezhao01.png");
            EXPECT_EQ(desc.base_ext, "");
            EXPECT_EQ(desc.weather, "");
            EXPECT_EQ(desc.blank_width, 850);
        }
    }
}

TEST_F(MapDescs, ARowGivesItsValuesAndAMissingRowTheBorderAlone) {
    resources.write("config/maps.xml", kMaps);
    const MapDesc snow = read("snow");
    EXPECT_EQ(snow.ground, "map/snow.png");
    EXPECT_EQ(snow.deco, "map/snow_edge.png");
    EXPECT_EQ(snow.fx_format, "ruin/%d.ccbi");
    EXPECT_EQ(snow.water, "map/ice.png");
    EXPECT_EQ(snow.mask, "map/snow_mask.png");
    EXPECT_EQ(snow.base_ext, "_snow");
    EXPECT_EQ(snow.weather, "layout/snowfall.ccbi");
    EXPECT_EQ(snow.blank_width, 400);

    // Absent attributes do not all fall back alike: the border picture takes its default, but
    // water and mask stay empty instead of taking the built-in map's pictures.
    const MapDesc plain = read("plain");
    EXPECT_EQ(plain.ground, "map/plain.png");
    EXPECT_EQ(plain.deco, "map/edge.png");
    EXPECT_EQ(plain.water, "");
    EXPECT_EQ(plain.mask, "");

    const MapDesc unknown = read("desert");
    EXPECT_EQ(unknown.ground, "");
    EXPECT_EQ(unknown.deco, "map/edge.png");
    EXPECT_EQ(unknown.water, "");
    EXPECT_EQ(unknown.mask, "");
    EXPECT_EQ(unknown.fx_format, kDefaultFx);
    EXPECT_EQ(unknown.blank_width, 850);
}

TEST_F(MapDescs, ARuinFormatMustTakeExactlyOneIntegerAndAWidthMustBePositive) {
    resources.write("config/maps.xml", kMaps);
    struct Case {
        const char* map;
        const char* fx;
        int32_t width;
    };
    // "100%%/%03d.ccbi" passes because %% prints a plain percent sign and consumes no argument,
    // leaving %03d as the one integer. Two integers, %f, %s or no conversion at all give the
    // default format. Widths of 0 and -5 both become 850.
    const Case cases[] = {
        {"twoFormats", kDefaultFx, 850},           {"floatFormat", kDefaultFx, 850},
        {"stringFormat", kDefaultFx, 850},         {"noFormat", kDefaultFx, 850},
        {"percentAndOne", "100%%/%03d.ccbi", 850}, {"zeroWidth", kDefaultFx, 850},
        {"negativeWidth", kDefaultFx, 850},
    };
    for (const Case& c : cases) {
        const MapDesc desc = read(c.map);
        EXPECT_EQ(desc.fx_format, c.fx) << c.map;
        EXPECT_EQ(desc.blank_width, c.width) << c.map;
    }
}

TEST_F(MapDescs, TheBuiltInWidthComesFromTheClientConfigWhenPositive) {
    resources.write("config/client.xml",
                    R"(<client><option name="blank_width" value="640"/></client>)");
    loadClientConfig();
    EXPECT_EQ(read("").blank_width, 640);
    // Cleared between the loads so that the 640 of the first file cannot answer for the second,
    // whose 0 must lead back to 850.
    clientConfig().clear();
    resources.write("config/client.xml",
                    R"(<client><option name="blank_width" value="0"/></client>)");
    loadClientConfig();
    EXPECT_EQ(read("").blank_width, 850);
}

}  // namespace
