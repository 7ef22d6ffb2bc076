#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/CCProtocols.h"
#include "engine/CCScene.h"
#include "engine/core/CCGeometry.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/foundation/GameEvent.h"
#include "tests/game/battle/CombatViewFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TouchInjector.h"

class CCNode;
class CCNodeLoader;

// The battle hub's boxes and contest cards read from small layouts of their own on the 96 x 64
// test window, over a running scene; the game session connected to the loopback server, the
// player's lobby at 5. Every box has a 48 x 32 panel in the middle (outside it: kOutside) with
// its buttons at kOk and kCancel; a card's selection tap is at its origin + kCardSelect and its
// battle button at + kCardBattle. The hub pages' events are kept in hubEvents, one line each.
namespace hub_boxes {
inline const CCPoint kOk(36, 32);
inline const CCPoint kCancel(60, 32);
inline const CCPoint kOutside(4, 60);
inline const CCPoint kCardSelect(4, 4);
inline const CCPoint kCardBattle(12, 4);
// Writes the boxes' and the card's layouts into the bundle's resource directory.
void writeBoxLayouts(const TempDir& bundle);
}  // namespace hub_boxes

class HubBoxTest : public CombatViewTest {
protected:
    HubBoxTest();
    void SetUp() override;
    void TearDown() override;

    // The layout read with its class's loader (and the cover button's), added to the scene at
    // the position, a frame run.
    template <class T>
    T* open(const char* className, CCNodeLoader* loader, const char* layout,
            const CCPoint& at = CCPointZero) {
        return dynamic_cast<T*>(read(className, loader, layout, at));
    }
    void tap(const CCPoint& point);
    void setDiamonds(int32_t diamonds);
    static std::string text(const CCLabelProtocol* label);

    CCScene* scene = nullptr;
    std::optional<TouchInjector> touches;
    std::vector<std::string> hubEvents;

private:
    CCNode* read(const char* className, CCNodeLoader* loader, const char* layout,
                 const CCPoint& at);
    void subscribeAll(bool on);
    void onRoshanRefreshed(const GameEvent& event);
    void onMatchRefreshed(const GameEvent& event);
    void onStartContest(const GameEvent& event);
    void onContestPrompt(const GameEvent& event);
    void onCardDetail(const GameEvent& event);
    void onOpponentSelected(const GameEvent& event);
    void onBattleBought(const GameEvent& event);
    void onTranscriptConfirm(const GameEvent& event);
    void onRewardTaken(const GameEvent& event);
    void onNotice(const GameEvent& event);

    std::vector<CCNode*> m_read;  // retained
};
