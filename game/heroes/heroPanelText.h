#pragma once
#include <cstdint>
#include <string>

class CCLabelTTF;
class CCSprite;
struct BuffInfo;
struct tagHero;

// The texts the hero panels and popups share: string-table texts under keys numbered by a hero
// type, quality or level, a name with its level, a hero's buff, the description of a skill or a
// buff, and numbers in labels.
namespace heroPanelText {

// The string-table text under the key made of the prefix, the number and the suffix
// ("skill_" 7 "_name" gives the text of "skill_7_name").
std::string keyed(const char* prefix, int32_t number, const char* suffix = "");
// The icon of the hero type's skill, the picture the text of "skill_<type>_icon" names; "" when
// the table lacks the key (UIHelpers::tablePicture).
std::string skillIcon(int32_t type);
// The text of "skill_<type>_<level>": the skill's effect at the level.
std::string skillEffect(int32_t type, int32_t level);
// "<name> Lv.<level>", the short word for level in the game's language ("level_short").
std::string withLevel(const std::string& name, int32_t level);
// The buff of a held hero, null when it has none: its buff id is -1, or the buff table lacks
// the id (the server's value; logged).
const BuffInfo* heroBuff(const tagHero& hero);
// The labels and icon that describe a skill or a buff.
struct AbilityLabels {
    CCLabelTTF* name;
    CCSprite* icon;
    CCLabelTTF* desc;
    CCLabelTTF* effect;
};
// The hero type's skill at the level: "<name> Lv.<level>", its icon (none without one), its
// description and its effect at the level.
void describeSkill(const AbilityLabels& labels, int32_t type, int32_t level);
// The buff: "<name> Lv.<level>", its icon, "common_desc" and "common_desc1".
void describeBuff(const AbilityLabels& labels, const BuffInfo& buff);
// The value in decimal in the label.
void setNumber(CCLabelTTF* label, int32_t value);

}  // namespace heroPanelText
