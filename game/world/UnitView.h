#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <boost/signals2/connection.hpp>

class CCNode;
class CCProgressTimer;
class CCSprite;
class CCSpriteBatchNode;
class GameView;
class SceneView;
class UnitSprite;
struct s_building_info;
struct tagHero;
struct UnitInfoEntry;
namespace cc_engine {
class cc_unit;
}  // namespace cc_engine

// What one simulation unit looks like on the map: its body, an optional base under it, the
// placement markers, a wall's end pieces, a health bar and the effects and sounds of its
// actions. It follows the unit's signals and never changes the simulation.
//
// Owned by its scene view, which makes it when the world adds the unit and deletes it when the
// world removes it. `root` (with the body, markers and end pieces), `base` and `hpFrame` live in
// the scene view's map layer; the view takes them off the map when it goes. The view holds its
// signal connections and cuts them first when it goes, so no signal reaches a deleted view.
class UnitView {
public:
    // The view's states, as the body's sequences name them.
    static constexpr int kSleepState = 15;
    // Tags of the view's actions and nodes.
    static constexpr int kHpShowActionTag = 1502;
    static constexpr int kTintActionTag = 1503;
    static constexpr int kScaleActionTag = 1504;
    static constexpr int kUnderWorkTag = 256;

    UnitView(cc_engine::cc_unit* unit, SceneView* sceneView);
    ~UnitView();
    UnitView(const UnitView&) = delete;
    UnitView& operator=(const UnitView&) = delete;

    // The body's state for a simulation animation type.
    static int stateOfAnimType(int32_t animType);
    // The direction 0..7 a screen angle (degrees) shows.
    static int directionOfAngle(float angle);
    // "name,factor,name,factor,..."; a factor of 0 or a missing last one counts as 1.
    static std::map<std::string, float> parseSpeedMap(const std::string& text);

    // The one entry that changes the body's state: nothing unless forced or changed.
    void setAnimState(int state, int direction, bool force);
    // An effect on this unit; nothing for an empty name or a scene without effect manager.
    void playEffect(const std::string& name, int32_t key, float delay, uint32_t flags);
    void setFillProvider(std::function<float()> provider);
    // What the fill provider answers now; 0 without one.
    float fillRatio() const;
    void updateFill(bool force);
    // The base again: a hero's from its record (or its generated unit record when null), any
    // other unit's with the map's suffix.
    void refreshAppearance(const tagHero* hero, const std::string& baseSuffix, bool keepBase);
    void rebuildBase(const tagHero* hero);
    void setBaseSuffix(const std::string& suffix);
    // Runs the body's behaviours: work always, barrel idling with a barrel, fidgets with a
    // "lei" sequence; nothing without a body.
    void attachBehaviours();
    // The village layer when the view shows the village's world; null in any other scene.
    GameView* villageView() const;
    // The building record behind the unit: the village's, or the attack screen's loot record.
    const s_building_info* buildingRecord() const;
    // Shows the health bar (the scene view shows heroes' bars during a battle).
    void showHealthBar();

    // The unit's signals.
    void onPositionChanged();
    void onFacingChanged();
    void onAppearanceChanged();
    void onVisibilityChanged();
    void onHpChanged(int32_t oldValue, int32_t newValue);
    void onMpChanged(int32_t oldValue, int32_t newValue);
    void onHitBySkill(int32_t skillType);
    void onStateEffect(int32_t kind, int32_t phase);
    void onExploded();
    void onSkillCast(int32_t skillType, const std::vector<cc_engine::cc_unit*>& targets);
    void onAttackHit(cc_engine::cc_unit* target);
    void onTargetChosen(cc_engine::cc_unit* target);

    cc_engine::cc_unit* unit() const { return m_unit; }
    SceneView* sceneView() const { return m_sceneView; }
    UnitSprite* base() const { return m_base; }
    CCNode* root() const { return m_root; }
    UnitSprite* redMarker() const { return m_redMarker; }
    UnitSprite* greenMarker() const { return m_greenMarker; }
    CCSpriteBatchNode* wallBatch() const { return m_wallBatch; }
    UnitSprite* body() const { return m_body; }
    UnitSprite* wallLeft() const { return m_wallLeft; }
    UnitSprite* wallRight() const { return m_wallRight; }
    int animState() const { return m_animState; }
    int animDirection() const { return m_animDirection; }
    CCSprite* hpFrame() const { return m_hpFrame; }
    CCProgressTimer* hpBar(int index) const { return m_hpBars[index]; }
    bool isGround() const { return m_isGround; }
    // The keys of this view's own effects: the link chains and the sleep mark. Drawn from a
    // counter above every key the game uses as a number (skill types, 0, -1), so that no two
    // views and no fixed key ever meet.
    int32_t linkKey() const { return m_linkKey; }
    int32_t sleepKey() const { return m_sleepKey; }

private:
    void init();
    void connectSignals();
    void createHpBar();
    void updateHpBar(bool initial);
    // Places the health bar over the unit; `depth` is the unit's point's.
    void updateHpBarPosition(int depth);
    void updatePosition();
    void updateVisibility();
    void setUnderWorkMark(bool on);
    // The facing on screen: direction and angle in degrees.
    void directionOfFacing(int& direction, float& angle) const;
    int shownDirection() const;
    void linkChain(int32_t targetId, int32_t key, const std::vector<CCNode*>& nodes);
    CCNode* rootOfUnit(cc_engine::cc_unit* unit) const;
    void playSounds(int state);
    // The sounds' key: a hero's folder, else the unit record's type (its id / 100).
    const std::string& soundKey();

    std::vector<boost::signals2::scoped_connection> m_connections;
    cc_engine::cc_unit* m_unit;
    SceneView* m_sceneView;
    const UnitInfoEntry* m_info = nullptr;
    UnitSprite* m_base = nullptr;
    CCNode* m_root = nullptr;
    UnitSprite* m_redMarker = nullptr;
    UnitSprite* m_greenMarker = nullptr;
    CCSpriteBatchNode* m_wallBatch = nullptr;
    UnitSprite* m_body = nullptr;
    UnitSprite* m_wallLeft = nullptr;
    UnitSprite* m_wallRight = nullptr;
    int m_animState = -1;
    int m_animDirection = -1;
    CCSprite* m_hpFrame = nullptr;
    CCProgressTimer* m_hpBars[4] = {};
    bool m_hiddenUntilChanged = false;
    bool m_isGround = false;
    float m_lastFill = 0;
    std::function<float()> m_fillProvider;
    bool m_targetMarkPending = true;
    std::map<std::string, float> m_speedMap;
    int32_t m_linkKey;
    int32_t m_sleepKey;
    std::string m_soundKey;  // made on the first sound
    bool m_soundKeyKnown = false;
};
