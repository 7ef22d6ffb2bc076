// The desktop road: the game program of the build, on an X server of its own with the sample
// pack and the loopback servers, played only with real X input (pointer moves, button clicks,
// wheel buttons 4 and 5, key presses, typed text) and watched through screenshots of its window
// and its log, as a player on a desktop plays it. A native box, the game's end or a fault line
// in its log fails every step.
//
// The design points below are where the sample pack's layouts put what the road taps, and the
// looks the colours the game draws there at 1024 x 768 (a window of that size fits the design
// area at scale 1): a change of the pack's layouts or pictures moves or recolours them.
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "game/foundation/CharsetConversion.h"
#include "game/foundation/hashName.h"
#include "tests/app/DesktopGame.h"

namespace {

constexpr Rgba rgb(uint8_t r, uint8_t g, uint8_t b) {
    return {r, g, b, 255};
}

// The notice board over the server choice: its close button's ring and its body, whose page
// shows in white once it has loaded.
const DesignPoint kCloseBoardButton{762, 514};
const std::vector<Look> kNoticeBoard = {{{745, 514}, rgb(155, 34, 38)},
                                        {{512, 330}, rgb(26, 64, 47)}};
const DesignPoint kBoardPageFrom{280, 350}, kBoardPageTo{740, 450};
// The server choice's enter button, lit once the board has gone.
const DesignPoint kEnterButton{512, 110};
const std::vector<Look> kServerChoice = {{kEnterButton, rgb(231, 111, 81)}};
// The village's HUD: its battle, social and record buttons.
const DesignPoint kBattleButton{80, 80};
const DesignPoint kSocialButton{645, 60};
const DesignPoint kRecordsButton{80, 200};
const std::vector<Look> kVillage = {
    {{50, 100}, rgb(161, 35, 40)}, {{620, 80}, rgb(45, 167, 152)}, {{50, 210}, rgb(39, 72, 86)}};

// The pixels of the screenshot in the design rectangle between two corners that pass the test.
template <class Test>
int countPixels(const RgbaImage& shot, DesignPoint from, DesignPoint to, Test test) {
    int left = 0, top = 0, right = 0, bottom = 0;
    DesktopGame::toWindow(shot.width(), shot.height(), {from.x, to.y}, left, top);
    DesktopGame::toWindow(shot.width(), shot.height(), {to.x, from.y}, right, bottom);
    int count = 0;
    for (int y = std::max(top, 0); y <= std::min(bottom, shot.height() - 1); ++y)
        for (int x = std::max(left, 0); x <= std::min(right, shot.width() - 1); ++x)
            if (test(shot.at(x, y))) ++count;
    return count;
}

bool white(const Rgba& pixel) {
    return std::min({pixel.r, pixel.g, pixel.b}) >= 205;
}
// The ink of a text on a light field.
bool ink(const Rgba& pixel) {
    return std::max({pixel.r, pixel.g, pixel.b}) < 100;
}
bool grey(const Rgba& pixel) {
    return std::max({pixel.r, pixel.g, pixel.b}) - std::min({pixel.r, pixel.g, pixel.b}) <= 6;
}

// Most pixels of ink a field shows without a text: its caret (a word shows hundreds).
constexpr int kEmptyFieldInk = 60;

// The road's start: each test plays its own game.
class DesktopRoad : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XvfbDisplay::installed()) GTEST_SKIP() << "Xvfb is not installed";
        game.emplace();
        const std::string error = game->setUpError();
        ASSERT_EQ(error, "");
    }
    void TearDown() override {
        if (!game) return;
        if (HasFailure()) {
            std::fprintf(stderr, "the game's log:\n%s\n", game->log().c_str());
            std::fprintf(stderr, "its writable directory, with the screenshots: %s\n",
                         keepWritable().c_str());
        }
        game.reset();
    }
    // The writable directory copied beside it, to outlive the test; its path.
    std::string keepWritable() const {
        namespace fs = std::filesystem;
        const fs::path from(game->writable().path());
        const fs::path kept = from.string() + "-kept";
        std::error_code error;
        fs::copy(from, kept, fs::copy_options::recursive, error);
        return error ? from.string() + " (not kept: " + error.message() + ")" : kept.string();
    }

    // From the start through the notice board, closed once its page shows, to the server
    // choice or the own-platform login.
    void playPastTheBoard(const std::vector<std::string>& environment,
                          const std::vector<Look>& behind) {
        ASSERT_TRUE(game->start(environment));
        ASSERT_TRUE(game->waitFor("the notice board with its page", [this](const RgbaImage& shot) {
            return game->shows(shot, kNoticeBoard) &&
                   countPixels(shot, kBoardPageFrom, kBoardPageTo, white) > 0;
        }));
        ASSERT_TRUE(
            game->tapUntil(kCloseBoardButton, "the screen behind the board", behind, kNoticeBoard));
    }
    // Into the sample player's village through the server choice.
    void playToTheVillage() {
        ASSERT_NO_FATAL_FAILURE(playPastTheBoard({}, kServerChoice));
        ASSERT_TRUE(game->tapUntil(kEnterButton, "the village", kVillage, kServerChoice));
    }
    // What the road saw of the log and the desktop at its end: no fault line, no native box.
    void expectNoFault() const {
        EXPECT_EQ(game->faultLines(), std::vector<std::string>());
        EXPECT_EQ(game->nativeBoxes(), std::vector<std::string>());
    }

    std::optional<DesktopGame> game;
};

// ---- The map: the wheel zooms, a click selects ----

// The wood store of the sample village: a flat brown picture right of the lobby; a point of it
// clear of its name, and its colour.
const DesignPoint kWoodStore{819, 409};
const Rgba kWoodStoreColour = rgb(175, 90, 49);
// Where the store stands once the smallest zoom shows the whole map, clear of the HUD.
const DesignPoint kMapMiddleFrom{250, 250}, kMapMiddleTo{850, 600};
// The menu of a selected building: a row of white cards, one per entry, centred at the foot of
// the screen; where a card can stand, and how many white pixels one card covers at least.
const DesignPoint kMenuFrom{150, 60}, kMenuTo{600, 110};
constexpr int kMenuCardPixels = 2000;
bool buildingMenuShows(const RgbaImage& shot) {
    const auto card = [](const Rgba& pixel) {
        return std::min({pixel.r, pixel.g, pixel.b}) >= 235;
    };
    return countPixels(shot, kMenuFrom, kMenuTo, card) >= kMenuCardPixels;
}
// The map's zoom: the first, and the largest (the client options' defaults).
constexpr float kFirstZoom = 0.6f;
constexpr float kLargestZoom = 1.5f;
// How far a measured zoom may stray from a zoom, the picture's edges being whole pixels.
constexpr float kZoomSlack = 0.05f;
// How far, in pixels, an edge of the picture may stray from where a zoom about the pointer puts
// it (the picture's edge is one pixel at a scale, the zoom rounds).
constexpr float kEdgeSlack = 4;

// A row of the store's picture in the window: the columns of its first and last pixel.
struct Span {
    int row = 0, left = 0, right = 0;
    int width() const { return right - left + 1; }
    bool operator==(const Span& other) const {
        return row == other.row && left == other.left && right == other.right;
    }
};
bool storeColoured(const RgbaImage& shot, int x, int y) {
    return DesktopGame::near(shot.at(x, y), kWoodStoreColour);
}
// The store's row through a window pixel, or none when the store is not there.
std::optional<Span> spanThrough(const RgbaImage& shot, int x, int y) {
    if (!storeColoured(shot, x, y)) return std::nullopt;
    Span span{y, x, x};
    while (span.left > 0 && storeColoured(shot, span.left - 1, y)) --span.left;
    while (span.right < shot.width() - 1 && storeColoured(shot, span.right + 1, y)) ++span.right;
    return span;
}
std::optional<Span> spanUnderThePointer(const RgbaImage& shot) {
    int x = 0, y = 0;
    DesktopGame::toWindow(shot.width(), shot.height(), kWoodStore, x, y);
    return spanThrough(shot, x, y);
}
// The store's widest row in the middle of the map, wherever it stands.
std::optional<Span> widestSpanInTheMiddle(const RgbaImage& shot) {
    int left = 0, top = 0, right = 0, bottom = 0;
    DesktopGame::toWindow(shot.width(), shot.height(), {kMapMiddleFrom.x, kMapMiddleTo.y}, left,
                          top);
    DesktopGame::toWindow(shot.width(), shot.height(), {kMapMiddleTo.x, kMapMiddleFrom.y}, right,
                          bottom);
    std::optional<Span> widest;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (const std::optional<Span> span = spanThrough(shot, x, y)) {
                if (!widest || span->width() > widest->width()) widest = span;
                x = span->right;
            }
    return widest;
}

// A check of screenshots that passes on the store's row once it stands still (the same in two
// screenshots running) and passes the test (of the row and the screenshot), or on a selected
// building's menu. Two screenshots alike say nothing of a game too slow to draw between them:
// a test of where a motion ends holds the check until it has.
template <class Find, class Test>
std::function<bool(const RgbaImage&)> storeSettles(Find find, Test test, Span& found,
                                                   bool& selected) {
    return [find, test, &found, &selected,
            previous = std::optional<Span>()](const RgbaImage& shot) mutable {
        selected = buildingMenuShows(shot);
        const std::optional<Span> span = find(shot);
        const bool still = span && previous && *span == *previous;
        previous = span;
        const bool passes = still && test(*span, shot);
        if (passes) found = *span;
        return selected || passes;
    };
}
// Notches of the wheel at the pointer until the store's row, found as `find` finds it, settles
// and passes the test. The notches are turned again while the row under the pointer is still
// the one before them, as a player turns the wheel again when it did nothing.
template <class Find, class Test>
::testing::AssertionResult wheelUntil(DesktopGame& game, int notches, const std::string& what,
                                      const Span& before, Find find, Test test, Span& after,
                                      bool& selected) {
    return game.playUntil([&] { game.wheel(notches); }, what,
                          storeSettles(find, test, after, selected),
                          [&](const RgbaImage& shot) {
                              const std::optional<Span> span = spanUnderThePointer(shot);
                              return span && *span == before;
                          });
}
// Notches of the wheel at the pointer, and the store's row under it once it stands still,
// wider (notches in) or narrower (out) than before.
::testing::AssertionResult zoomAtThePointer(DesktopGame& game, int notches, const Span& before,
                                            Span& after, bool& selected) {
    return wheelUntil(
        game, notches,
        "the wood store zoomed by " + std::to_string(notches) + " notches of the wheel", before,
        spanUnderThePointer,
        [&](const Span& span, const RgbaImage&) {
            return notches > 0 ? span.width() > before.width() : span.width() < before.width();
        },
        after, selected);
}

// Whether the zoom from one row to the other was about the pointer's column: both edges moved
// away from it, or towards it, by the same factor.
::testing::AssertionResult aboutThePointer(const RgbaImage& shot, const Span& before,
                                           const Span& after) {
    int pointer = 0, row = 0;
    DesktopGame::toWindow(shot.width(), shot.height(), kWoodStore, pointer, row);
    const float scale = static_cast<float>(after.width()) / before.width();
    const float left = pointer - scale * (pointer - before.left);
    const float right = pointer + scale * (before.right - pointer);
    if (std::abs(left - after.left) <= kEdgeSlack * std::max(scale, 1.0f) &&
        std::abs(right - after.right) <= kEdgeSlack * std::max(scale, 1.0f))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "zoomed " << scale << " times about column " << pointer << ": the picture's edges "
           << before.left << ".." << before.right << " went to " << after.left << ".."
           << after.right << " instead of " << left << ".." << right;
}

// Whether the map fills the window: its edges, between the HUD's buttons, show no black beyond
// the map's border.
bool mapFillsTheWindow(const RgbaImage& shot) {
    const auto black = [](const Rgba& pixel) { return std::max({pixel.r, pixel.g, pixel.b}) < 16; };
    return countPixels(shot, {0, 250}, {1, 520}, black) == 0 &&
           countPixels(shot, {1022, 250}, {1023, 520}, black) == 0 &&
           countPixels(shot, {680, 766}, {860, 767}, black) == 0 &&
           countPixels(shot, {300, 0}, {560, 1}, black) == 0;
}

TEST_F(DesktopRoad, InTheVillageTheWheelZoomsAboutThePointerAndSelectsNothingAClickSelects) {
    ASSERT_NO_FATAL_FAILURE(playToTheVillage());
    game->pointAt(kWoodStore);
    Span first, larger, nearLargest, largest, smaller, smallest;
    bool selected = false;
    ASSERT_TRUE(
        game->waitFor("the wood store under the pointer",
                      storeSettles(
                          spanUnderThePointer, [](const Span&, const RgbaImage&) { return true; },
                          first, selected)));
    ASSERT_FALSE(selected) << "a building is selected";

    // Notches in zoom about the pointer, up to the largest zoom and no further; they select
    // nothing. Four notches stay just under the largest zoom.
    ASSERT_TRUE(zoomAtThePointer(*game, 2, first, larger, selected));
    ASSERT_FALSE(selected) << "the wheel selected a building";
    EXPECT_TRUE(aboutThePointer(game->lastShot(), first, larger));
    ASSERT_TRUE(zoomAtThePointer(*game, 2, larger, nearLargest, selected));
    ASSERT_FALSE(selected) << "the wheel selected a building";
    EXPECT_TRUE(aboutThePointer(game->lastShot(), larger, nearLargest));
    // The fifth passes it: the map springs back to the largest zoom, as after any pinch past
    // it (about the view's centre, so the picture may slide a little).
    ASSERT_TRUE(wheelUntil(
        *game, 1, "the wood store back at the largest zoom", nearLargest, spanUnderThePointer,
        [&](const Span& span, const RgbaImage&) {
            return std::abs(static_cast<float>(span.width()) / first.width() -
                            kLargestZoom / kFirstZoom) <= kZoomSlack;
        },
        largest, selected));
    ASSERT_FALSE(selected) << "the wheel selected a building";

    // Notches out zoom about the pointer too, down to the smallest zoom, where the map's border
    // holds the whole map in the window and the store may have left the pointer.
    ASSERT_TRUE(zoomAtThePointer(*game, -2, largest, smaller, selected));
    ASSERT_FALSE(selected) << "the wheel selected a building";
    EXPECT_TRUE(aboutThePointer(game->lastShot(), largest, smaller));
    ASSERT_TRUE(wheelUntil(
        *game, -10, "the wood store at the smallest zoom, the map filling the window", smaller,
        widestSpanInTheMiddle,
        [&](const Span& span, const RgbaImage& shot) {
            return span.width() < first.width() && mapFillsTheWindow(shot);
        },
        smallest, selected));
    ASSERT_FALSE(selected) << "the wheel selected a building";

    // A click on the store selects it: its menu shows.
    const RgbaImage& shot = game->lastShot();
    const DesignPoint store = DesktopGame::toDesign(
        shot.width(), shot.height(), (smallest.left + smallest.right) / 2, smallest.row);
    EXPECT_TRUE(game->playUntil([&] { game->tap(store); }, "the wood store's menu",
                                buildingMenuShows,
                                [](const RgbaImage& shot) { return !buildingMenuShows(shot); }));
    expectNoFault();
}

// ---- Typed text: the friend chat and the own-platform login ----

// The social panel: its friend tab, a row of its list, and on the friend page its first card
// and the panel left of the list.
const DesignPoint kFriendTab{237, 599};
const std::vector<Look> kSocialPanel = {{kFriendTab, rgb(42, 154, 141)},
                                        {{700, 439}, rgb(29, 53, 88)}};
const std::vector<Look> kFriendPage = {{{700, 439}, rgb(243, 252, 240)},
                                       {{220, 439}, rgb(27, 68, 51)}};
// Freya's row (the sample friend 502, the second card), the menu it opens beside the finger
// (raised onto the panel, whose foot lies under the row's) and its chat button.
constexpr uint32_t kFreya = 502;
const DesignPoint kFreyasRow{652, 330};
const DesignPoint kChatButton{707, 302};
const std::vector<Look> kFriendMenu = {{kChatButton, rgb(28, 102, 94)}};
// The chat's field at its panel's foot, and where it stands while the keyboard shows; the panel
// between the field and the list, where no message reaches.
const DesignPoint kChatField{522, 129};
const std::vector<Look> kChat = {{kChatField, rgb(240, 249, 237)}, {{700, 170}, rgb(26, 66, 50)}};
const std::vector<Look> kChatFieldRaised = {{{522, 475}, rgb(241, 250, 238)},
                                            {kChatField, rgb(24, 59, 43)}};
const DesignPoint kRaisedTextFrom{170, 462}, kRaisedTextTo{600, 490};
// The line said, on the player's side of the chat.
const std::vector<Look> kLineSaid = {{{550, 455}, rgb(183, 227, 199)}};

// From the village into the chat with Freya, its field raised with the keyboard and empty.
void playToFreyasChatField(DesktopGame& game) {
    ASSERT_TRUE(game.tapUntil(kSocialButton, "the social panel", kSocialPanel, kVillage));
    ASSERT_TRUE(game.tapUntil(kFriendTab, "the friend page", kFriendPage, kSocialPanel));
    ASSERT_TRUE(game.tapUntil(kFreyasRow, "the friend menu", kFriendMenu, kFriendPage));
    ASSERT_TRUE(game.tapUntil(kChatButton, "the chat with Freya", kChat, kFriendMenu));
    ASSERT_TRUE(
        game.tapUntil(kChatField, "the chat's field above the keyboard", kChatFieldRaised, kChat));
    // The field rises with the keyboard; it is read once it has come to rest there, empty.
    EXPECT_TRUE(game.waitFor("the raised field at rest and empty", [&](const RgbaImage& shot) {
        return game.shows(shot, kChatFieldRaised) &&
               countPixels(shot, kRaisedTextFrom, kRaisedTextTo, ink) <= kEmptyFieldInk;
    }));
}

TEST_F(DesktopRoad, TextTypedIntoTheFriendChatShowsAndReachesTheServerByteForByte) {
    ASSERT_NO_FATAL_FAILURE(playToTheVillage());
    ASSERT_NO_FATAL_FAILURE(playToFreyasChatField(*game));

    const std::string line = "Skal, Freya! Raid at 7?";
    ASSERT_TRUE(game->focus());
    ASSERT_TRUE(game->type(line));
    ASSERT_TRUE(game->waitFor("the typed line in the field", [](const RgbaImage& shot) {
        return countPixels(shot, kRaisedTextFrom, kRaisedTextTo, ink) > kEmptyFieldInk;
    }));
    ASSERT_TRUE(game->pressKey(XK_Return));
    ASSERT_TRUE(game->waitFor("the line said in the chat", kLineSaid));
    EXPECT_TRUE(game->waitFor("the server's copy of the line", [this](const RgbaImage&) {
        return !game->world.chatsSentTo(kFreya).empty();
    }));
    EXPECT_EQ(game->world.chatsSentTo(kFreya), std::vector<std::string>{line});
    expectNoFault();
}

// A flood of input: thousands of keys typed into the chat's field as fast as a paste, beside a
// storm of resizes of the window. The field takes what fits and refuses the rest, and the
// game keeps drawing frames while it works through them; asked to end in the middle of a second
// storm, it ends at once.
//
// The flood's characters: one to four bytes of UTF-8 each, none a letter, a digit, '.', '@' or
// '_', so that each counts two of the field's hundred units: the field takes the first fifty
// and refuses every one after them. Eighteen of them have no key: Xvfb's keyboard has nineteen
// spare ones.
//
// 6 KB, some 2,900 keys, typed at 2,000 keys a second, in bursts of a hundred keys sent at
// once: a loop that takes every waiting event before it draws shows nothing for seconds. The
// keys come in bursts, not all at once, because SDL's own X pump, which the loop calls once a
// pass, takes every event the X server holds, and for each key release looks through the
// whole X queue for a press of the same key (whether the key repeats): its time grows with the
// square of the keys waiting, and 36 KB sent at once take it seconds even in a bare SDL
// program, whatever the loop does.
const std::u32string kFloodCharacters = U" ,-=;/[]éßñαβγжя村塔戦友剣盾天地城😀";
constexpr size_t kFloodBytes = 6 * 1024;
constexpr size_t kFloodBurst = 100;
constexpr int kFloodPauseMs = 50;
constexpr size_t kFieldTakes = 50;
// Resizes of the storm, each to one of two sizes in turn; the last puts the window back.
constexpr int kStormResizes = 120;
// The longest the game may show no new frame while it takes the flood, and how long it may
// take to close its window and return from main once asked to end (under the sanitizers the
// process ends later: their exit checks run after main). A machine too busy to draw a frame in
// that time stretches the bound to three times the longest gap of some quiet seconds before
// the flood: the flood may add no stall of its own.
constexpr unsigned long kLongestFrameGapMs = 900;
constexpr int kQuietSeconds = 3;
constexpr double kLongestEndSeconds = 1.8;
// How long the road watches the game end before it kills it.
constexpr int kEndWatchSeconds = 15;

// The flood's text: the characters in a fixed random order, kFloodBytes of UTF-8.
std::u32string floodText() {
    std::u32string text;
    uint32_t state = 12345;
    for (size_t bytes = 0; bytes < kFloodBytes;) {
        state = state * 1103515245u + 12345u;
        const char32_t c = kFloodCharacters[(state >> 16) % kFloodCharacters.size()];
        text += c;
        bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    }
    return text;
}

TEST_F(DesktopRoad, AFloodOfTypedTextAndResizesKeepsFramesComingAndSigtermEndsTheGameAtOnce) {
    ASSERT_NO_FATAL_FAILURE(playToTheVillage());
    ASSERT_NO_FATAL_FAILURE(playToFreyasChatField(*game));
    ASSERT_TRUE(game->focus());
    std::string failure;
    const std::unique_ptr<FrameWatch> frames = game->watchFrames(failure);
    ASSERT_TRUE(frames) << failure;
    ASSERT_TRUE(
        game->waitFor("a frame drawn", [&](const RgbaImage&) { return frames->count() > 0; }));
    const size_t quiet = frames->count() - 1;
    std::this_thread::sleep_for(std::chrono::seconds(kQuietSeconds));
    const unsigned long longestGap =
        std::max(kLongestFrameGapMs, 3 * frames->longestGapSince(quiet));
    const size_t before = frames->count() - 1;

    const std::u32string text = floodText();
    const auto storm = [&] {
        ASSERT_TRUE(game->flood(text, kFloodBurst, kFloodPauseMs));
        for (int i = 1; i <= kStormResizes; ++i)
            ASSERT_TRUE(i % 2 ? game->resize(800, 600) : game->resize(1024, 768));
    };
    ASSERT_NO_FATAL_FAILURE(storm());
    // Return, behind every key and resize, says the field's line once the flood is taken.
    ASSERT_TRUE(game->flood(U"\n", 1, 0));
    ASSERT_TRUE(game->waitFor(
        "the field's line at the server, the flood taken",
        [this](const RgbaImage&) { return !game->world.chatsSentTo(kFreya).empty(); }));
    const size_t taken = frames->count();
    ASSERT_TRUE(game->waitFor("a frame after the flood",
                              [&](const RgbaImage&) { return frames->count() > taken; }));
    const std::vector<unsigned long> times = frames->times();
    std::fprintf(stderr,
                 "the flood of %zu keys and %d resizes: %zu frames in %lu ms, the longest gap %lu "
                 "ms (at most %lu ms)\n",
                 text.size(), kStormResizes, times.size() - before, times.back() - times[before],
                 frames->longestGapSince(before), longestGap);
    EXPECT_LE(frames->longestGapSince(before), longestGap);
    EXPECT_EQ(game->world.chatsSentTo(kFreya),
              std::vector<std::string>{ucs4ToUtf8(text.substr(0, kFieldTakes).c_str())});
    expectNoFault();

    // The storm again, and SIGTERM while the game is in it.
    ASSERT_TRUE(game->tapUntil(kChatField, "the chat's field above the keyboard again",
                               kChatFieldRaised, kChat));
    ASSERT_NO_FATAL_FAILURE(storm());
    const DesktopGame::Ending ending = game->endBySignal(kEndWatchSeconds);
    std::fprintf(stderr,
                 "after SIGTERM: window gone %.2f s, main returned %.2f s, process ended %.2f s\n",
                 ending.windowGone, ending.mainReturned, ending.exited);
    EXPECT_GE(ending.windowGone, 0);
    EXPECT_LE(ending.windowGone, kLongestEndSeconds);
    EXPECT_GE(ending.mainReturned, 0);
    EXPECT_LE(ending.mainReturned, kLongestEndSeconds);
}

// The own-platform login: its account button, and the popup's two fields, the name's above the
// password's. A field shows its placeholder in grey until it takes the keyboard.
const std::vector<Look> kOwnLogin = {{{120, 700}, rgb(71, 58, 79)}};
const DesignPoint kAccountButton{120, 700};
const DesignPoint kNameField{512, 464};
const DesignPoint kPasswordField{512, 384};
const std::vector<Look> kAccountPopup = {{kNameField, rgb(240, 249, 237)},
                                         {kPasswordField, rgb(240, 249, 237)}};
// Where a field's text runs, about its middle.
constexpr float kFieldTextHalfWidth = 150, kFieldTextHalfHeight = 14;
// Fewest pixels of a placeholder's grey in its field.
constexpr int kPlaceholderPixels = 40;

bool placeholderGrey(const Rgba& pixel) {
    return grey(pixel) && pixel.r >= 110 && pixel.r <= 145;
}
template <class Test>
int inField(const RgbaImage& shot, DesignPoint field, Test test) {
    return countPixels(shot, {field.x - kFieldTextHalfWidth, field.y - kFieldTextHalfHeight},
                       {field.x + kFieldTextHalfWidth, field.y + kFieldTextHalfHeight}, test);
}

TEST_F(DesktopRoad, ANameAndPasswordTypedIntoTheOwnLoginSignIn) {
    // Only the typed account passes the login server: the device's guest does not.
    const std::string name = "Halvard.77", password = "Secret42";
    game->login.expectToken(std::to_string(static_cast<int32_t>(hashName(name.c_str()))));
    ASSERT_NO_FATAL_FAILURE(playPastTheBoard({"VS_CHANNEL=0"}, kOwnLogin));
    ASSERT_TRUE(game->playUntil(
        [&] { game->tap(kAccountButton); }, "the account popup with its placeholders",
        [&](const RgbaImage& shot) {
            return game->shows(shot, kAccountPopup) &&
                   inField(shot, kNameField, placeholderGrey) >= kPlaceholderPixels &&
                   inField(shot, kPasswordField, placeholderGrey) >= kPlaceholderPixels;
        },
        [&](const RgbaImage& shot) { return game->shows(shot, kOwnLogin); }));
    ASSERT_TRUE(game->focus());

    // Each field takes the keyboard on a tap (its placeholder goes) and shows what is typed.
    const struct {
        const char* field;
        DesignPoint at;
        std::string text;
    } fields[] = {{"the name", kNameField, name},
                  {"the password, masked,", kPasswordField, password}};
    for (const auto& field : fields) {
        const auto placeholder = [&](const RgbaImage& shot) {
            return inField(shot, field.at, placeholderGrey);
        };
        ASSERT_TRUE(game->playUntil([&] { game->tap(field.at); },
                                    std::string(field.field) + " field taking the keyboard",
                                    [&](const RgbaImage& shot) { return placeholder(shot) == 0; },
                                    [&](const RgbaImage& shot) { return placeholder(shot) > 0; }));
        EXPECT_LE(inField(game->lastShot(), field.at, ink), kEmptyFieldInk) << field.field;
        ASSERT_TRUE(game->type(field.text));
        ASSERT_TRUE(game->waitFor(
            std::string(field.field) + " typed in its field",
            [&](const RgbaImage& shot) { return inField(shot, field.at, ink) > kEmptyFieldInk; }));
    }
    // Return in the password field signs in.
    ASSERT_TRUE(game->pressKey(XK_Return));
    ASSERT_TRUE(game->waitFor("the village of the typed account", kVillage));
    EXPECT_FALSE(game->login.proofs().empty());
    expectNoFault();
}

// ---- The attack and its replay ----

// The battle hub's search button.
const DesignPoint kSearchButton{512, 234};
const std::vector<Look> kHub = {{{420, 234}, rgb(155, 34, 38)}, {{600, 234}, rgb(155, 34, 38)}};
// The attack's army buttons, the sample player's: the mage, the ranger and the guardian, then
// his axemen, archers and breakers; each greys once its hero or its last soldier is out. And
// an open field of the neighbour's map, above the village, where they land.
struct ArmyButton {
    const char* name;
    DesignPoint at;
    Rgba colour;  // while it still has a unit to send
};
const ArmyButton kHeroes[] = {{"the mage", {30, 132}, rgb(157, 2, 8)},
                              {"the ranger", {116, 132}, rgb(0, 119, 182)},
                              {"the guardian", {200, 132}, rgb(106, 76, 147)}};
const ArmyButton kSoldiers[] = {{"the axemen", {40, 54}, rgb(187, 108, 37)},
                                {"the archers", {124, 54}, rgb(96, 108, 56)},
                                {"the breakers", {208, 54}, rgb(127, 85, 57)}};
const DesignPoint kLandingField{872, 534};
// More taps than the sample's largest troop has soldiers.
constexpr int kMostSoldiers = 40;
// A fight lasts three minutes at most; a slow game takes longer to play them.
constexpr int kFightSeconds = 2 * 180;
// The result of a won fight: its three stars, its save and home buttons; the save greys once
// the server has kept the replay.
const Rgba kStar = rgb(254, 208, 101);
const DesignPoint kSaveButton{362, 184};
const DesignPoint kHomeButton{662, 184};
const std::vector<Look> kResult = {{{452, 554}, kStar},
                                   {{512, 564}, kStar},
                                   {{572, 554}, kStar},
                                   {{300, 184}, rgb(69, 123, 157)},
                                   {{600, 184}, rgb(42, 157, 143)}};
const std::vector<Look> kSaved = {{{300, 184}, rgb(111, 111, 111)}};
// The record list: its attack page's tab, and the saved attack's play button there.
const DesignPoint kAttackPageTab{392, 660};
const std::vector<Look> kRecordList = {{kAttackPageTab, rgb(67, 120, 153)}};
const DesignPoint kPlayButton{742, 425};
const std::vector<Look> kSavedAttack = {{kPlayButton, rgb(38, 143, 130)}};
// The replay's strip: the way home, the speed button while it plays and the play-again button
// in its place once it ended, and the stars won so far.
const DesignPoint kSpeedButton{940, 70};
const std::vector<Look> kReplayHome = {{{60, 50}, rgb(155, 34, 38)}};
const std::vector<Look> kReplayPlaying = {{kSpeedButton, rgb(69, 123, 157)}};
const std::vector<Look> kReplayEnded = {{kSpeedButton, rgb(42, 157, 143)}};
const std::vector<Look> kReplayStars = {
    {{900, 560}, kStar}, {{940, 560}, kStar}, {{980, 560}, kStar}};
// The speed button's taps from the first speed to the fastest.
constexpr int kFastestSpeedTaps = 3;

TEST_F(DesktopRoad, AnAttackWithEveryHeroAndSoldierKindIsFoughtToItsEndAndReplayed) {
    ASSERT_NO_FATAL_FAILURE(playToTheVillage());
    ASSERT_TRUE(game->tapUntil(kBattleButton, "the battle hub", kHub, kVillage));
    std::vector<Look> army;
    for (const ArmyButton& button : kHeroes) army.push_back({button.at, button.colour});
    for (const ArmyButton& button : kSoldiers) army.push_back({button.at, button.colour});
    ASSERT_TRUE(game->tapUntil(kSearchButton, "the attack with the army's buttons", army, kHub));

    const auto sent = [this](const ArmyButton& button) {
        return
            [this, button](const RgbaImage& shot) { return grey(game->pixelAt(shot, button.at)); };
    };
    for (const ArmyButton& hero : kHeroes) {
        const auto landed = sent(hero);
        ASSERT_TRUE(game->playUntil(
            [&] {
                game->tap(hero.at);
                game->tap(kLandingField);
            },
            std::string(hero.name) + " on the field", landed,
            [&](const RgbaImage& shot) { return !landed(shot); }));
    }
    for (const ArmyButton& soldiers : kSoldiers) {
        game->tap(soldiers.at);
        RgbaImage shot;
        for (int tap = 0; tap < kMostSoldiers; ++tap) {
            if (game->screenshot(shot) && sent(soldiers)(shot)) break;
            game->tap(kLandingField);
        }
        ASSERT_TRUE(
            game->waitFor(std::string(soldiers.name) + " all on the field", sent(soldiers)));
    }

    ASSERT_TRUE(
        game->waitFor("the fight's end: the result of a won fight", kResult, kFightSeconds));
    EXPECT_EQ(game->world.battleEnds().size(), 1u) << "the server got the fight's end";
    ASSERT_TRUE(game->tapUntil(kSaveButton, "the replay saved", kSaved, kResult));
    ASSERT_TRUE(game->tapUntil(kHomeButton, "the village again", kVillage, kResult));

    ASSERT_TRUE(game->tapUntil(kRecordsButton, "the record list", kRecordList, kVillage));
    ASSERT_TRUE(game->tapUntil(kAttackPageTab, "the saved attack on the attack page", kSavedAttack,
                               kRecordList));
    ASSERT_TRUE(game->playUntil(
        [&] { game->tap(kPlayButton); }, "the replay playing",
        [&](const RgbaImage& shot) {
            return game->shows(shot, kReplayHome) && game->shows(shot, kReplayPlaying);
        },
        [&](const RgbaImage& shot) { return game->shows(shot, kSavedAttack); }));
    for (int tap = 0; tap < kFastestSpeedTaps; ++tap) game->tap(kSpeedButton);
    // At its end the speed button gives way to the play-again button, which plays the replay
    // again from its start: its stars go and the speed button is back.
    ASSERT_TRUE(game->waitFor(
        "the replay's end: its three stars and the play-again button", [&](const RgbaImage& shot) {
            return game->shows(shot, kReplayStars) && game->shows(shot, kReplayEnded);
        }));
    EXPECT_TRUE(game->playUntil(
        [&] { game->tap(kSpeedButton); }, "the replay played again from its start",
        [&](const RgbaImage& shot) {
            return !game->shows(shot, {kReplayStars[0]}) && game->shows(shot, kReplayPlaying);
        },
        [&](const RgbaImage& shot) { return game->shows(shot, kReplayEnded); }));
    expectNoFault();
}

// The HUD's four corners in a window that a window manager maximised (1280 x 781 on this
// screen, under its title bar): the player's panel and the gold counter's plate at the top,
// the battle and store buttons at the foot, each where the whole design area, fitted to the
// window's height and centred, puts it.
const std::vector<Look> kHudCorners = {{{300, 690}, rgb(27, 67, 50)},
                                       {{780, 705}, rgb(34, 34, 34)},
                                       {{50, 100}, rgb(161, 35, 40)},
                                       {{955, 30}, rgb(208, 175, 95)}};

TEST_F(DesktopRoad, AMaximisedWindowShowsTheHudsCornersWhole) {
    ASSERT_NO_FATAL_FAILURE(playToTheVillage());
    ASSERT_TRUE(game->maximize());
    EXPECT_TRUE(game->waitFor("the HUD's corners in the maximised window", kHudCorners));
    EXPECT_TRUE(game->tapUntil(kRecordsButton, "the record list", kRecordList, kVillage));
    expectNoFault();
}

}  // namespace
