/*
 * Turns a logo text into a timed show and then picks the scene that follows. init lays out the
 * whole timeline at once: each picture that loads gets its own action sequence, which begins with
 * a delay as long as the turns of the earlier groups, so no callback is needed between groups. The
 * sum of all turns is also the delay of the single call to showNextScene, which chooses by client
 * option and channel.
 */
#include "game/account/LogoScene.h"

#include <algorithm>
#include <cstdlib>

#include "engine/CCActionInstant.h"
#include "engine/CCActionInterval.h"
#include "engine/CCDirector.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/nodes/CCSprite.h"
#include "engine/platform/CCEventLoop.h"
#include "game/account/LoginVietnamScene.h"
#include "game/account/SelelctServerScene.h"
#include "game/account/ZVLoginScene.h"
#include "game/account/switchScene.h"
#include "game/data/ClientConfig.h"
#include "game/data/showSynchronization.h"
#include "game/foundation/AccountPlatform.h"
#include "game/ui/UIFactory.h"
#include "game/ui/addChildAligned.h"

namespace {

// The synchronisation screen's start mode of a new login.
constexpr int32_t kSynchronizationLogin = 1;

// Empty pieces are kept: "a;;b" gives "a", "" and "b". An empty text gives one empty piece, so the
// result has at least one element and callers may read the first without a check.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        // For the last piece end is npos; npos - start is still at least the length left, so
        // substr takes the rest of the text.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// Only a missing field means centred. An empty or non-numeric one is 0 to atoi, so "a.png@" aligns
// left while "a.png" is centred. Numbers out of range are clamped: 7 becomes 2, -1 becomes 0.
int alignment(const std::vector<std::string>& fields, size_t index) {
    if (index >= fields.size()) return 1;
    return std::clamp(std::atoi(fields[index].c_str()), 0, 2);
}

}  // namespace

LogoScene* LogoScene::create() {
    return UIFactory::createInitialised<LogoScene>();
}

std::vector<LogoScene::Group> LogoScene::parseLogoSpec(const std::string& spec) {
    std::vector<Group> groups;
    for (const std::string& groupText : split(spec, ';')) {
        Group group;
        for (const std::string& pictureText : split(groupText, ',')) {
            const std::vector<std::string> fields = split(pictureText, '@');
            // The comma that ends the base logo in logoSpec leaves an empty picture when no
            // partner text follows; it is dropped here.
            if (fields[0].empty()) continue;
            group.push_back({fields[0], alignment(fields, 1), alignment(fields, 2)});
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

std::string LogoScene::logoSpec() {
    AccountPlatform* platform = AccountPlatform::instance();
    const int32_t channel = platform->channelId();
    // The closing comma puts the partner's first pictures into the base logo's group: with the
    // partner text "p.png;q.png" the base shows together with p.png, then q.png alone.
    std::string base = channel != AccountPlatform::kOwnChannel ? "sprit/logo/logo.png@1@1,"
                                                               : "sprit/logo/logo01.png@1@1,";
    const std::string key = "partner_logo_" + platform->channelCode(channel);
    std::string partner = clientConfig().getString(key.c_str(), nullptr, "");
    if (!partner.empty() && partner[0] == '^') {
        partner.erase(0, 1);
        base.clear();
    }
    return base + partner;
}

bool LogoScene::init() {
    if (!CCScene::init()) return false;
    CCDirector* director = CCDirector::sharedDirector();
    setContentSize(director->getVisibleSize());
    setPosition(director->getVisibleOrigin());

    const Config& options = clientConfig();
    const float fadeTime = options.getFloat("logo_fade_in_time", nullptr, 0.1f);
    const float stayTime = options.getFloat("logo_stay_time", nullptr, 0.1f);
    const bool fadeFirst = options.getInt("logo_fade_first", nullptr, 0) != 0;
    const bool fadeLast = options.getInt("logo_fade_last", nullptr, 0) != 0;

    const std::vector<Group> groups = parseLogoSpec(logoSpec());
    float elapsed = 0;
    for (size_t i = 0; i < groups.size(); ++i) {
        // Groups fade between one another; the start of the first and the end of the last fade
        // only when their options ask for it.
        const bool fadesIn = i > 0 || fadeFirst;
        const bool fadesOut = i + 1 < groups.size() || fadeLast;
        for (const Picture& picture : groups[i]) {
            CCSprite* sprite = CCSprite::create(picture.path.c_str());
            if (!sprite) {
                CCLog("logo picture %s cannot be read", picture.path.c_str());
                continue;
            }
            addChildAligned(this, sprite, picture.hAlign, picture.vAlign, CCPoint(0, 0));
            CCArray* steps = CCArray::create();
            if (elapsed > 0) steps->addObject(CCDelayTime::create(elapsed));
            if (fadesIn) {
                // The fade starts only after the delay above. Without this the picture would be
                // fully visible during the turns of the earlier groups.
                sprite->setOpacity(0);
                steps->addObject(CCFadeIn::create(fadeTime));
            }
            steps->addObject(CCDelayTime::create(stayTime));
            if (fadesOut) steps->addObject(CCFadeOut::create(fadeTime));
            sprite->runAction(CCSequence::createWithArray(steps));
        }
        // The group's turn counts even if none of its pictures loaded. With the default 0.1 s
        // times and two groups, the first takes 0.2 (stay, fade out), the second starts at 0.2 and
        // takes 0.2 (fade in, stay), and the next scene is due at 0.4.
        elapsed += stayTime + fadeTime * ((fadesIn ? 1 : 0) + (fadesOut ? 1 : 0));
    }
    scheduleOnce(schedule_selector(LogoScene::showNextScene), elapsed);
    return true;
}

void LogoScene::showNextScene(float) {
    // Looked at before the channel, so with this option set no login scene is made.
    if (clientConfig().getInt("adriod_test", nullptr, 0) != 0) {
        showSynchronization(kSynchronizationLogin, 0);
        return;
    }
    const int32_t channel = AccountPlatform::instance()->channelId();
    CCScene* next = nullptr;
    // The regional and the own channel have a login scene of their own; any other chooses a
    // server first.
    if (channel == AccountPlatform::kRegionalChannel)
        next = LoginVietnamScene::create();
    else if (channel != AccountPlatform::kOwnChannel)
        next = SelelctServerScene::create();
    else
        next = ZVLoginScene::create();
    if (!next) {
        // The login scene told the player why; with nothing to go on to, the game ends rather
        // than stay on the faded logos.
        CCLog("logo: no login scene can be shown; the game ends");
        CCEventLoop::sharedEventLoop()->quit();
        return;
    }
    switchScene(next, true);
}
