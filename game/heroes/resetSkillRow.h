#pragma once
#include <cstdint>

struct HeroSkillResetRow;

// The skill reset row of a held hero's quality; null (logged) for a hero not held or a quality
// without a row.
const HeroSkillResetRow* resetSkillRow(int32_t heroType);
