#include "tests/app/ScreenCrawl.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <regex>
#include <sstream>
#include <typeinfo>
#include <utility>

#include "engine/CCDirector.h"
#include "engine/CCLayer.h"
#include "engine/CCProtocols.h"
#include "engine/CCScene.h"
#include "engine/CCTouchDispatcher.h"
#include "engine/CCTouchHandler.h"
#include "engine/core/CCArray.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCControl.h"
#include "engine/extension/CCInvocation.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCSprite.h"
#include "game/account/SynScene.h"
#include "game/data/ChangeLangScene.h"
#include "game/ui/CommonMsgbox.h"
#include "game/ui/CommonMsgboxEx.h"
#include "game/ui/PopLayer.h"
#include "tests/support/ControlFinder.h"
#include "tests/support/NodeBoxes.h"

namespace screen_crawl {

namespace {

// Frames after a tap for a popup to pop in, a page to turn or a notice to show, and after a
// scene change for the new scene to settle.
constexpr int kTapFrames = 4;
constexpr int kSceneFrames = 30;
// The frame of the crawl's waits, in seconds: a slow machine's.
constexpr float kWaitFrame = 0.1f;
// Seconds more before a screen is read, for its popup's bounce, a menu's rise and fade and its
// timelines to end.
constexpr float kReadSeconds = 0.4f;
// Seconds more before a tap that showed nothing is told as doing nothing: what shows only once
// an animation has run (a card's faces swap half-way through its turn).
constexpr float kLateSeconds = 0.7f;
// The most the crawl waits for a passing notice to go before a tap (it fades out by 6.5 s),
// and for a screen's way back to show (a lottery's reveal lasts up to 4 s).
constexpr float kQuietSeconds = 7.0f;
constexpr float kWayBackSeconds = 5.0f;
// How many screens deep the crawl goes from its first, and how many times it tries to come back
// to a screen before it gives the screen up.
constexpr size_t kDeepest = 6;
constexpr int kWaysBack = 8;

// The handlers whose name says that they leave the screen: tapped after the screen's others.
const std::regex kLeaving("close|back|return|cancel|home|exit|quit|leave", std::regex::icase);

// Watches whether a touch reached a control: registered for its touch-down while a tap lasts.
class TouchWatch : public CCObject {
public:
    void touched(CCObject*, CCControlEvent) { reached = true; }
    bool reached = false;
};

// The controls under the node that a player could tap: shown, enabled, with a size, their
// middle on the visible screen and inside the list that clips them (a row scrolled out of its
// list is dragged into it first, which the crawl does not do); none under a popup other than
// the one given (the screen's top).
void collectControls(CCNode* node, const PopLayer* top, CCRect visible,
                     std::vector<CCControl*>& found) {
    if (!node->isVisible()) return;
    if (auto* popup = dynamic_cast<PopLayer*>(node); popup && top && popup != top) return;
    if (auto* list = dynamic_cast<CCScrollView*>(node); list && list->isClippingToBounds()) {
        const CCRect view = list->getViewRect();
        const float left = std::max(visible.getMinX(), view.getMinX());
        const float bottom = std::max(visible.getMinY(), view.getMinY());
        const float right = std::min(visible.getMaxX(), view.getMaxX());
        const float upper = std::min(visible.getMaxY(), view.getMaxY());
        visible =
            CCRect(left, bottom, std::max(0.0f, right - left), std::max(0.0f, upper - bottom));
    }
    if (auto* control = dynamic_cast<CCControl*>(node)) {
        const CCSize size = control->getContentSize();
        if (control->isEnabled() && size.width > 0 && size.height > 0 &&
            visible.containsPoint(controlFinder::centreOf(control)))
            found.push_back(control);
    }
    if (CCArray* children = node->getChildren())
        for (CCObject* child : *children)
            collectControls(static_cast<CCNode*>(child), top, visible, found);
}

// The first text shown under the node, or "".
std::string firstText(CCNode* node) {
    if (!node->isVisible()) return "";
    if (auto* label = dynamic_cast<CCLabelProtocol*>(node))
        if (label->getString() && *label->getString()) return label->getString();
    if (CCArray* children = node->getChildren())
        for (CCObject* child : *children)
            if (std::string text = firstText(static_cast<CCNode*>(child)); !text.empty())
                return text;
    return "";
}

// Whether a shown picture, text or coloured layer under the node, not faded out, lies on the
// point and is no larger than the area given: what marks a button where it takes taps (the
// panel a button lies on marks nothing).
bool marksPoint(CCNode* node, const CCPoint& point, float largest) {
    if (!node->isVisible()) return false;
    auto* tinted = dynamic_cast<CCRGBAProtocol*>(node);
    if (!tinted || tinted->getOpacity() > 0) {
        auto* label = dynamic_cast<CCLabelProtocol*>(node);
        auto* sprite = dynamic_cast<CCSprite*>(node);
        if ((label && label->getString() && *label->getString()) ||
            (sprite && sprite->getTexture()) || dynamic_cast<CCLayerColor*>(node)) {
            const CCRect box = nodeBoxes::worldBox(node);
            if (box.containsPoint(point) && box.size.width * box.size.height <= largest)
                return true;
        }
    }
    if (CCArray* children = node->getChildren())
        for (CCObject* child : *children)
            if (marksPoint(static_cast<CCNode*>(child), point, largest)) return true;
    return false;
}

// Whether a player sees something where the control takes taps: on its middle, a picture or
// text of at most a few times its size.
bool marked(CCControl* control) {
    constexpr float kLargest = 4;
    const CCRect box = nodeBoxes::worldBox(control);
    return marksPoint(CCDirector::sharedDirector()->getRunningScene(),
                      CCPoint(box.getMidX(), box.getMidY()),
                      kLargest * box.size.width * box.size.height);
}

void collectPopups(CCNode* node, PopLayer*& top) {
    if (!node->isVisible()) return;
    if (auto* popup = dynamic_cast<PopLayer*>(node)) top = popup;
    if (CCArray* children = node->getChildren()) {
        // Drawn in the order of their z, and of arrival among equals.
        std::vector<CCNode*> ordered;
        for (CCObject* child : *children) ordered.push_back(static_cast<CCNode*>(child));
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](CCNode* a, CCNode* b) { return a->getZOrder() < b->getZOrder(); });
        for (CCNode* child : ordered) collectPopups(child, top);
    }
}

// What a player sees of the node, as text: which nodes show, the texts, the pictures, the
// controls' states and where scroll views stand. Positions are left out but a scroll view's:
// what pulses or bounces by itself changes nothing.
void describeShown(CCNode* node, const std::set<const CCNode*>& skipped, std::ostringstream& out) {
    if (!node->isVisible() || skipped.count(node)) return;
    out << '(';
    // A node faded out shows nothing of itself; what it holds may show.
    auto* tinted = dynamic_cast<CCRGBAProtocol*>(node);
    if (!tinted || tinted->getOpacity() > 0) {
        out << typeid(*node).name();
        if (auto* label = dynamic_cast<CCLabelProtocol*>(node))
            out << " \"" << (label->getString() ? label->getString() : "") << '"';
        if (auto* sprite = dynamic_cast<CCSprite*>(node)) {
            const CCRect& rect = sprite->getTextureRect();
            out << ' ' << sprite->getTexture() << ' ' << rect.origin.x << ',' << rect.origin.y;
        }
        if (auto* control = dynamic_cast<CCControl*>(node))
            out << " s" << control->getState() << (control->isSelected() ? "+" : "");
        if (auto* scroll = dynamic_cast<CCScrollView*>(node)) {
            const CCPoint offset = scroll->getContentOffset();
            out << " @" << std::lround(offset.x / 8) << ',' << std::lround(offset.y / 8);
        }
    }
    if (CCArray* children = node->getChildren())
        for (CCObject* child : *children) describeShown(static_cast<CCNode*>(child), skipped, out);
    out << ')';
}

// What stands before the control among the touch's takers at the point: the first shown node
// ahead of it in the dispatcher's order whose box holds the point (a popup holds every point).
std::string takerBefore(CCControl* control, const CCPoint& point) {
    CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    for (CCObject* object : *dispatcher->getTargetedHandlers()) {
        auto* handler = static_cast<CCTargetedTouchHandler*>(object);
        auto* node = dynamic_cast<CCNode*>(handler->getDelegate());
        if (node == control) break;
        if (!handler->isSwallowsTouches()) continue;
        if (!node) {
            continue;
        }
        if (nodeBoxes::shown(node) &&
            (dynamic_cast<PopLayer*>(node) || nodeBoxes::worldBox(node).containsPoint(point)))
            return classOf(node);
    }
    // The dispatcher's filter (the guide's, which holds the player's taps elsewhere) or the
    // button itself refused it.
    if (dispatcher->getTargetedTouchFilter()) return "the touch filter";
    return "nothing: the button refused it";
}

// Whether the button's handler says that it leaves its screen.
bool leaves(const std::string& key) {
    const size_t owner = key.rfind("::");
    const std::string handler = owner == std::string::npos ? key : key.substr(owner + 2);
    // A button named by its title says what it does to the player, not to the screen: a
    // "Cancel" on a building's menu cancels its upgrade.
    if (!handler.empty() && handler.front() == '"') return false;
    return std::regex_search(handler, kLeaving);
}

// No scene change under way, no loading of the account shown.
bool settledScene() {
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    return scene && !scene->isTransition() && !dynamic_cast<SynScene*>(scene) &&
           !dynamic_cast<ChangeLangScene*>(scene);
}

}  // namespace

const char* describe(Result result) {
    switch (result) {
        case Result::kNativeBox: return "a native box";
        case Result::kPage: return "a web page";
        case Result::kBox: return "a box";
        case Result::kScreen: return "a screen";
        case Result::kBack: return "the way back";
        case Result::kRequest: return "a request";
        case Result::kCounters: return "the HUD's counters";
        case Result::kChange: return "a change of the screen";
        case Result::kNothing: return "nothing";
        case Result::kUnreached: return "a touch that went elsewhere";
    }
    return "?";
}

std::string classOf(const CCObject* object) {
    if (!object) return "none";
    const char* mangled = typeid(*object).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : mangled;
}

PopLayer* topPopup(CCNode* scene) {
    PopLayer* top = nullptr;
    if (scene) collectPopups(scene, top);
    return top;
}

ScreenCrawl::ScreenCrawl(Game game, Lists lists, std::vector<std::string> handlerNames,
                         std::string where, int maxTaps)
    : m_game(std::move(game)),
      m_lists(std::move(lists)),
      m_handlerNames(std::move(handlerNames)),
      m_where(std::move(where)),
      m_tapsLeft(maxTaps) {}

std::string ScreenCrawl::currentScreen() const {
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    std::string name = classOf(scene);
    if (PopLayer* top = topPopup(scene)) return name + " > " + classOf(top);
    if (std::string state = m_game.sceneState(); !state.empty()) name += " > " + state;
    return name;
}

std::string ScreenCrawl::nameOf(CCControl* control, CCObject* target,
                                SEL_CCControlHandler action) const {
    auto* resolver = dynamic_cast<CCBSelectorResolver*>(target);
    if (resolver)
        for (const std::string& name : m_handlerNames)
            if (resolver->onResolveCCBCCControlSelector(target, name.c_str()) == action)
                return classOf(target) + "::" + name;
    // A button the screen made itself: named by its title, as the player knows it.
    const std::string title = firstText(control);
    return classOf(target) + "::\"" + (title.empty() ? classOf(control) : title) + '"';
}

std::vector<Button> ScreenCrawl::buttons() const {
    CCDirector* director = CCDirector::sharedDirector();
    CCScene* scene = director->getRunningScene();
    std::vector<Button> found;
    if (!scene) return found;
    const CCRect visible(director->getVisibleOrigin().x, director->getVisibleOrigin().y,
                         director->getVisibleSize().width, director->getVisibleSize().height);
    PopLayer* top = topPopup(scene);
    std::vector<CCControl*> controls;
    CCNode* root = top;
    if (!root) root = m_game.stateRoot();
    if (!root) root = scene;
    collectControls(root, top, visible, controls);
    std::set<std::string> keys;
    for (CCControl* control : controls)
        for (CCObject* object :
             *control->dispatchListForControlEvent(CCControlEventTouchUpInside)) {
            auto* call = static_cast<CCInvocation*>(object);
            if (!call->getTarget()) continue;
            std::string key = nameOf(control, call->getTarget(), call->getAction());
            if (keys.insert(key).second)
                found.push_back({std::move(key), controlFinder::centreOf(control), control, {}});
        }
    if (root == scene)
        for (Button& point : m_game.points())
            if (keys.insert(point.key).second) found.push_back(std::move(point));
    // The buttons that leave the screen come after the others, and those listed last at the end.
    const auto rank = [this](const Button& button) {
        if (m_lists.tappedLast.count(button.key)) return 2;
        return leadsBack(button.key) ? 1 : 0;
    };
    std::stable_sort(found.begin(), found.end(),
                     [&rank](const Button& a, const Button& b) { return rank(a) < rank(b); });
    return found;
}

bool ScreenCrawl::waitFor(float seconds, const std::function<bool()>& condition) {
    for (float waited = 0; waited < seconds; waited += kWaitFrame) {
        if (condition()) return true;
        m_game.pass(kWaitFrame);
    }
    return condition();
}

void ScreenCrawl::wait(float seconds) {
    waitFor(seconds, [] { return false; });
}

bool ScreenCrawl::leadsBack(const std::string& key) const {
    return leaves(key) || m_lists.waysBack.count(key) != 0;
}

std::optional<Button> ScreenCrawl::findButton(const std::string& key) const {
    for (Button& button : buttons())
        if (button.key == key) return button;
    return std::nullopt;
}

void ScreenCrawl::settle() {
    CCScene* before = CCDirector::sharedDirector()->getRunningScene();
    m_game.step(kTapFrames);
    if (!m_game.stepUntil(settledScene)) return;
    if (CCDirector::sharedDirector()->getRunningScene() != before) m_game.step(kSceneFrames);
}

std::string ScreenCrawl::signature() const {
    std::ostringstream out;
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (scene) describeShown(scene, m_game.unsteady(), out);
    return out.str();
}

void ScreenCrawl::crawl() {
    // From the scene's own screen: what shows over it is put away first.
    for (int attempt = 0;
         attempt < kWaysBack && topPopup(CCDirector::sharedDirector()->getRunningScene());
         ++attempt)
        leaveShown();
    m_first = currentScreen();
    m_paths[m_first] = {};
    crawlScreen(m_first);
    if (!backTo(m_first))
        m_faults.push_back(m_first + m_where + ": the crawl could not come back to it");
}

bool ScreenCrawl::isAncestor(const std::string& ancestor, const std::string& screen) const {
    if (ancestor == m_first) return true;
    const auto path = m_paths.find(screen);
    if (path == m_paths.end()) return false;
    for (const auto& [shown, button] : path->second)
        if (shown == ancestor) return true;
    return false;
}

void ScreenCrawl::crawlScreen(const std::string& screen) {
    m_crawled.insert(screen);
    m_order.push_back(screen);
    wait(kReadSeconds);
    m_game.read(screen);
    std::set<std::string>& tapped = m_tapped[screen];
    std::set<std::string>& seen = m_seen[screen];
    while (m_tapsLeft > 0) {
        const auto left = [&] {
            std::string keys;
            for (const std::string& key : seen)
                if (!tapped.count(key) && !m_lists.neverTapped.count(key)) keys += " " + key;
            return keys;
        };
        while (m_tapsLeft > 0 && m_game.guide()) --m_tapsLeft;
        if (currentScreen() != screen) {
            if (left().empty()) return;
            if (!backTo(screen)) {
                m_untapped.push_back(screen + m_where + ": not shown again (" + currentScreen() +
                                     " stayed), so untapped:" + left());
                return;
            }
        }
        std::optional<Button> next;
        for (Button& button : buttons()) {
            seen.insert(button.key);
            if (m_lists.neverTapped.count(button.key)) m_listedMet.insert(button.key);
            if (!next && !tapped.count(button.key) && !m_lists.neverTapped.count(button.key))
                next = std::move(button);
        }
        if (!next) return;
        if (next->control && !marked(next->control))
            m_faults.push_back(screen + m_where + ": " + next->key +
                               " takes taps where nothing shows");
        tapped.insert(next->key);
        --m_tapsLeft;
        std::string detail;
        const Result result = tapAndSee(screen, *next, detail);
        m_taps.push_back({screen, next->key, result, detail});
        const bool listedIdle = m_lists.meantToDoNothing.count(next->key) != 0;
        if (listedIdle) m_listedMet.insert(next->key);
        if (m_lists.tappedLast.count(next->key)) m_listedMet.insert(next->key);
        if (result == Result::kNothing && !listedIdle)
            m_faults.push_back(screen + m_where + ": " + next->key +
                               " looks enabled and does nothing");
        if (result == Result::kUnreached)
            m_faults.push_back(screen + m_where + ": " + next->key +
                               " looks enabled and a tap on it goes to " + detail);
        if (result == Result::kBack) m_wayBack.emplace(screen, next->key);
        const std::string shown = currentScreen();
        if (shown == screen || m_crawled.count(shown) || result == Result::kBack) continue;
        if (m_paths[screen].size() >= kDeepest) continue;
        m_paths[shown] = m_paths[screen];
        m_paths[shown].emplace_back(screen, next->key);
        crawlScreen(shown);
    }
}

Result ScreenCrawl::tapAndSee(const std::string& screen, const Button& button,
                              std::string& detail) {
    waitFor(kQuietSeconds, m_game.quiet);
    const std::string look = signature();
    const std::string counters = m_game.counters();
    const int requests = m_game.requestsSent();
    const size_t boxes = m_game.nativeBoxes();
    const size_t pages = m_game.pagesOpened();
    TouchWatch* watch = nullptr;
    CCControl* control = button.control;
    if (control) {
        watch = new TouchWatch();
        control->retain();
        control->addTarget(watch, cccontrol_selector(TouchWatch::touched), CCControlEventTouchDown);
    }
    std::optional<CCPoint> at = button.point;
    if (button.aim) at = button.aim();
    if (at) m_game.tap(*at);
    const bool reached = !watch || watch->reached;
    if (control) {
        if (!reached) detail = takerBefore(control, button.point);
        control->removeTarget(watch, cccontrol_selector(TouchWatch::touched),
                              CCControlEventTouchDown);
        control->release();
        watch->release();
    }
    settle();
    const std::string shown = currentScreen();
    if (m_game.nativeBoxes() != boxes) return Result::kNativeBox;
    if (m_game.pagesOpened() != pages) return Result::kPage;
    if (shown != screen) {
        detail = shown;
        CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
        PopLayer* top = topPopup(scene);
        if (dynamic_cast<CommonMsgbox*>(top) || dynamic_cast<CommonMsgboxEx*>(top))
            return Result::kBox;
        return isAncestor(shown, screen) ? Result::kBack : Result::kScreen;
    }
    const auto changed = [&]() -> std::optional<Result> {
        if (m_game.requestsSent() != requests) return Result::kRequest;
        if (m_game.counters() != counters) return Result::kCounters;
        if (signature() != look) return Result::kChange;
        return std::nullopt;
    };
    if (std::optional<Result> result = changed()) return *result;
    if (!reached) return Result::kUnreached;
    wait(kLateSeconds);
    if (currentScreen() != screen) {
        detail = currentScreen();
        return Result::kScreen;
    }
    return changed().value_or(Result::kNothing);
}

bool ScreenCrawl::leaveShown() {
    const std::string shown = currentScreen();
    // The way back this screen showed, else a button whose name says it leaves.
    std::vector<std::string> candidates;
    if (auto known = m_wayBack.find(shown); known != m_wayBack.end())
        candidates.push_back(known->second);
    const auto gather = [&] {
        for (const Button& button : buttons())
            if ((leadsBack(button.key) || m_lists.tappedLast.count(button.key)) &&
                !m_lists.neverTapped.count(button.key))
                candidates.push_back(button.key);
    };
    gather();
    // A screen may show its way back only once what it plays has ended (a lottery's reveal).
    if (candidates.empty() && waitFor(kWayBackSeconds, [this] {
            for (const Button& button : buttons())
                if (leadsBack(button.key) && !m_lists.neverTapped.count(button.key)) return true;
            return false;
        }))
        gather();
    for (const std::string& key : candidates) {
        std::optional<Button> button = findButton(key);
        if (!button) continue;
        m_game.tap(button->aim ? button->aim().value_or(button->point) : button->point);
        settle();
        if (currentScreen() != shown) {
            m_wayBack.emplace(shown, key);
            return true;
        }
    }
    if (m_game.leaveSceneState()) {
        settle();
        return currentScreen() != shown;
    }
    return false;
}

bool ScreenCrawl::backTo(const std::string& screen) {
    for (int attempt = 0; attempt < kWaysBack; ++attempt) {
        while (m_tapsLeft > 0 && m_game.guide()) --m_tapsLeft;
        const std::string shown = currentScreen();
        if (shown == screen) return true;
        // On the way to the screen: the taps that open it, from here.
        if (isAncestor(shown, screen)) {
            const auto path = m_paths.find(screen);
            auto& steps = path->second;
            const auto from = std::find_if(steps.begin(), steps.end(), [&shown](const auto& step) {
                return step.first == shown;
            });
            bool ok = true;
            for (auto step = from; ok && step != steps.end(); ++step) {
                std::optional<Button> button;
                ok = currentScreen() == step->first && (button = findButton(step->second));
                if (ok) {
                    m_game.tap(button->aim ? button->aim().value_or(button->point) : button->point);
                    settle();
                }
            }
            if (ok && currentScreen() == screen) return true;
            continue;
        }
        if (!leaveShown()) {
            std::string shownButtons;
            for (const Button& button : buttons()) shownButtons += " " + button.key;
            m_faults.push_back(shown + m_where + ": no button leads back from it (it shows:" +
                               (shownButtons.empty() ? " none" : shownButtons) + ")");
            // Closed as the game closes a popup, so that the crawl goes on.
            if (PopLayer* top = topPopup(CCDirector::sharedDirector()->getRunningScene())) {
                top->close();
                settle();
            } else {
                return false;
            }
        }
    }
    return currentScreen() == screen;
}

}  // namespace screen_crawl
