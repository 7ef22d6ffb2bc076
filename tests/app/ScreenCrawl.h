// A crawl of the game's screens as a curious player makes it: from the screen shown, every
// enabled button of every screen it reaches is tapped once, depth first, and the crawl comes
// back by the screen's own close or back button (or, where a tap closed a screen before its
// other buttons were tapped, by the taps that opened it, from the first screen on). A screen is
// what a player sees: the running scene's class, the class of the popup shown on top and what
// the scene shows without one (a selected building's menu, say); a button is its owner's class
// and its handler, so that a list's rows are one button. What followed each tap is told apart:
// a native box or page, a box or another screen, the way back, a request to the server, a
// change of the HUD's counters, a change of the screen itself, or nothing.
#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/CCGeometry.h"
#include "engine/extension/CCInvocation.h"

class CCControl;
class CCNode;
class CCObject;
class PopLayer;

namespace screen_crawl {

// What followed a tap, from the most to the least telling.
enum class Result {
    kNativeBox,  // a box of the window system
    kPage,       // a web page handed to the desktop
    kBox,        // the game's message box
    kScreen,     // another screen, or the same one again from its start
    kBack,       // the screen it was opened from, or one before it
    kRequest,    // a request to the server
    kCounters,   // the HUD's counters changed
    kChange,     // the screen itself changed (a page, a tab, a toggle, a notice)
    kNothing,
    kUnreached,  // the touch went to something else
};
const char* describe(Result result);

// Something to tap: a control (whose touch the crawl watches) or a point on the map.
struct Button {
    std::string key;  // "Owner::handler", or what the game names for a point
    CCPoint point;
    CCControl* control = nullptr;
    // For a point: brings it into reach (the map scrolled) right before the tap and answers
    // where to tap, or nothing when it cannot.
    std::function<std::optional<CCPoint>()> aim;
};

// The game as the crawl plays it, from the test that runs it.
struct Game {
    std::function<void(int frames)> step;
    // One frame of the given seconds: a wait that only lets what plays end (a fade, a reveal)
    // runs in the frames of a slow machine, which cost as much each as a fast one's.
    std::function<void(float seconds)> pass;
    // Frames until the condition holds (a bound of a hang); whether it held.
    std::function<bool(const std::function<bool()>&)> stepUntil;
    std::function<void(const CCPoint&)> tap;
    // Does one thing the game's guide asks, where it holds the player's other taps; whether it
    // asked for something.
    std::function<bool()> guide;
    // The legibility readings of the screen now shown, named so.
    std::function<void(const std::string& screen)> read;
    // Counts that grow with what a tap can cause outside the screen.
    std::function<int()> requestsSent;
    std::function<size_t()> nativeBoxes;
    std::function<size_t()> pagesOpened;
    // The HUD's counters as shown, or "" where no HUD shows.
    std::function<std::string()> counters;
    // What the scene shows when no popup is on top, beside its class ("" for nothing more),
    // and the node whose buttons are then the screen's (null: the scene's).
    std::function<std::string()> sceneState;
    std::function<CCNode*()> stateRoot;
    // Points to tap that are no control, on the screen shown (the map's buildings, say).
    std::function<std::vector<Button>()> points;
    // Leaves what sceneState names without a control (a building's menu: its building tapped
    // again); whether there was something to leave.
    std::function<bool()> leaveSceneState;
    // The nodes whose look changes by itself (the map, a marquee): not part of a screen's look.
    std::function<std::set<const CCNode*>()> unsteady;
    // Whether no passing notice shows (a line that fades by itself): a tap is told from what
    // followed it once the notice of the tap before has gone, so that the same notice again
    // reads as a notice.
    std::function<bool()> quiet;
};

// Buttons the crawl treats apart, by key, each with its reason in words.
struct Lists {
    // Buttons that look enabled and are meant to do nothing when tapped.
    std::map<std::string, std::string> meantToDoNothing;
    // Buttons that end the session or change it for good: never tapped (their confirmation is
    // answered with its other button).
    std::map<std::string, std::string> neverTapped;
    // Buttons tapped after the screen's others (they leave it in a way the crawl cannot undo
    // before its other buttons are tapped).
    std::map<std::string, std::string> tappedLast;
    // Buttons that lead back from their screen whose handler's name does not say so.
    std::set<std::string> waysBack;
};

struct Tap {
    std::string screen;
    std::string button;
    Result result;
    std::string detail;  // the screen reached, the box's title
};

class ScreenCrawl {
public:
    // The handlers' names are those the layouts bind (a button is named by the one its owner
    // resolves to its handler); "where" names the run in every fault (language and shape); no
    // more taps than maxTaps.
    ScreenCrawl(Game game, Lists lists, std::vector<std::string> handlerNames, std::string where,
                int maxTaps);

    // Crawls from the screen shown, which it comes back to at its end.
    void crawl();

    // The screens reached, in the order first shown.
    const std::vector<std::string>& screens() const { return m_order; }
    const std::vector<Tap>& taps() const { return m_taps; }
    // Each fault: a button that did nothing, a screen without a way back; one line each, named
    // by the screen, the run and the button.
    const std::vector<std::string>& faults() const { return m_faults; }
    // What the crawl left: the buttons of a screen it could not come back to, one line each.
    const std::vector<std::string>& untapped() const { return m_untapped; }
    // The buttons of the lists that were tapped or met.
    const std::set<std::string>& listedMet() const { return m_listedMet; }

    // The screen shown now.
    std::string currentScreen() const;

private:
    // The key of a control's call: its owner's class and the handler's name, or the control's
    // title where no layout names the handler.
    std::string nameOf(CCControl* control, CCObject* target, SEL_CCControlHandler action) const;
    // The buttons of the screen shown, in the order they are tapped.
    std::vector<Button> buttons() const;
    void crawlScreen(const std::string& screen);
    // Taps the button and tells what followed.
    Result tapAndSee(const std::string& screen, const Button& button, std::string& detail);
    // Back to the screen, by the way back of each screen shown, else again from the first
    // screen; whether it is shown.
    bool backTo(const std::string& screen);
    // Leaves the screen shown by its way back; whether another shows.
    bool leaveShown();
    std::optional<Button> findButton(const std::string& key) const;
    // Slow frames (Game::pass) until the condition holds, for at most the seconds given;
    // whether it held.
    bool waitFor(float seconds, const std::function<bool()>& condition);
    void wait(float seconds);
    // Whether the button leads back from its screen: its handler's name says so, or the lists.
    bool leadsBack(const std::string& key) const;
    void settle();
    // The shown content of the screen, as a text to compare.
    std::string signature() const;
    bool isAncestor(const std::string& ancestor, const std::string& screen) const;

    Game m_game;
    Lists m_lists;
    std::vector<std::string> m_handlerNames;
    std::string m_where;
    int m_tapsLeft;
    std::string m_first;
    std::vector<std::string> m_order;
    std::set<std::string> m_crawled;
    // By screen: the buttons tapped there.
    std::map<std::string, std::set<std::string>> m_tapped;
    // By screen: the buttons it showed.
    std::map<std::string, std::set<std::string>> m_seen;
    // By screen: the taps that open it from the first screen, each a screen and a button.
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> m_paths;
    // By screen: the button that led back from it.
    std::map<std::string, std::string> m_wayBack;
    std::vector<Tap> m_taps;
    std::vector<std::string> m_faults;
    std::vector<std::string> m_untapped;
    std::set<std::string> m_listedMet;
};

// The name of the node's class as the program spells it.
std::string classOf(const CCObject* object);
// The popup drawn on top of the scene, or null.
PopLayer* topPopup(CCNode* scene);

}  // namespace screen_crawl
