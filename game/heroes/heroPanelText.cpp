/*
 * Builds the shared hero texts by composing string-table keys and writes them into labels that the
 * caller owns. The describe functions rest on the smaller ones: describeSkill looks up its texts
 * by hero type and level, while describeBuff copies them from the buff's row. No state is kept
 * between calls, and the label and icon pointers are used without a null test, so callers must
 * pass bound nodes.
 */
#include "game/heroes/heroPanelText.h"

#include "engine/core/CCCommon.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/BuffData.h"
#include "game/data/StringTable.h"
#include "game/data/languageText.h"
#include "game/data/tagHero.h"
#include "game/ui/UIHelpers.h"

namespace heroPanelText {

std::string keyed(const char* prefix, int32_t number, const char* suffix) {
    const std::string key = prefix + std::to_string(number) + suffix;
    return StringTable::shared().get(key.c_str());
}

std::string skillIcon(int32_t type) {
    return UIHelpers::tablePicture("skill_" + std::to_string(type) + "_icon");
}

std::string skillEffect(int32_t type, int32_t level) {
    // For type 7 and level 3 the suffix is "_3" and the key "skill_7_3". The temporary string
    // lives until keyed returns, so its pointer stays valid for the call.
    return keyed("skill_", type, ("_" + std::to_string(level)).c_str());
}

std::string withLevel(const std::string& name, int32_t level) {
    return name + " " + languageText("level_short") + std::to_string(level);
}

const BuffInfo* heroBuff(const tagHero& hero) {
    // -1 is the normal case of a hero without a buff and is not logged, unlike an id that the
    // table lacks.
    if (hero.skill == -1) return nullptr;
    const BuffInfo* buff = BuffData::instance()->find(hero.skill);
    if (buff == nullptr) CCLog("hero %d: buff %d has no row; shown as none", hero.type, hero.skill);
    return buff;
}

void describeSkill(const AbilityLabels& labels, int32_t type, int32_t level) {
    labels.name->setString(withLevel(keyed("skill_", type, "_name"), level).c_str());
    // The sprite may still show the skill described before, so it is cleared when no picture can
    // be shown.
    if (!UIHelpers::showFrame(labels.icon, skillIcon(type))) UIHelpers::clearFrame(labels.icon);
    labels.desc->setString(keyed("skill_", type, "_desc").c_str());
    labels.effect->setString(skillEffect(type, level).c_str());
}

void describeBuff(const AbilityLabels& labels, const BuffInfo& buff) {
    labels.name->setString(withLevel(buff.name, buff.level).c_str());
    UIHelpers::showFrame(labels.icon, buff.icon);
    labels.desc->setString(buff.common_desc.c_str());
    labels.effect->setString(buff.common_desc1.c_str());
}

void setNumber(CCLabelTTF* label, int32_t value) {
    label->setString(std::to_string(value).c_str());
}

}  // namespace heroPanelText
