/*
 * Reads a text bitmap-font descriptor and answers glyph and kerning queries from two uthash
 * tables. loadCached is the shared entry point: it looks the path up in a static dictionary and on
 * a miss goes through create to parseConfigFile. That method cuts the text into lines and hands
 * each to a parser chosen by its prefix, which pulls out single values with field and sscanf. The
 * tables own their entries, which the destructor deletes through the two purge methods.
 */
#include "engine/render/CCBMFontConfiguration.h"

#include <cstdio>
#include <cstring>

#include <uthash.h>

#include "engine/core/CCCommon.h"
#include "engine/core/CCDictionary.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCString.h"

// An entry of the glyph table. The hash covers the key's bytes, so the key must be set before the
// entry is added and must not change while it is in the table; fontDef may be overwritten in
// place.
struct tCCFontDefHashElement {
    uint32_t key;
    ccBMFontDef fontDef;
    UT_hash_handle hh;
};

// An entry of the kerning table, keyed by the single number that kerningKey makes from a pair of
// codes.
struct tCCKerningHashElement {
    uint32_t key;
    int amount;
    UT_hash_handle hh;
};

namespace {

// Descriptor path as the caller spelled it -> CCBMFontConfiguration; made on the first load.
CCDictionary* s_configurations = nullptr;

// The field of a key in a line: from the key's first occurrence up to the next blank or the
// end of the line; empty when the line lacks the key, so that scanning it fails and leaves the
// value as it was.
std::string field(const std::string& line, const char* key) {
    // In "common lineHeight=32 base=26" the key "lineHeight=" starts at 7 and the next blank is at
    // 20, so the result is the 13 characters "lineHeight=32". The equals sign belongs in the key:
    // it keeps "x=" from matching inside "xoffset=".
    const size_t start = line.find(key);
    if (start == std::string::npos) return {};
    const size_t end = line.find(' ', start);
    return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool fontConfigStartsWith(const std::string& line, const char* prefix) {
    // A line shorter than the prefix compares as unequal, so empty lines are handled without a
    // length check.
    return line.compare(0, std::strlen(prefix), prefix) == 0;
}

}  // namespace

CCBMFontConfiguration::~CCBMFontConfiguration() {
    purgeFontDefDictionary();
    purgeKerningDictionary();
}

CCBMFontConfiguration* CCBMFontConfiguration::loadCached(const char* path) {
    if (!path) return nullptr;
    if (!s_configurations) s_configurations = new CCDictionary();
    // The lookup uses the path's spelling, so two spellings of one file are parsed and kept
    // separately.
    if (auto* cached = static_cast<CCBMFontConfiguration*>(s_configurations->objectForKey(path)))
        return cached;
    CCBMFontConfiguration* parsed = create(path);
    // A failed load is not remembered; the next call with that path tries the file again.
    if (parsed) s_configurations->setObject(parsed, path);
    return parsed;
}

CCBMFontConfiguration* CCBMFontConfiguration::create(const char* path) {
    auto* configuration = new CCBMFontConfiguration();
    if (!configuration->initWithFNTfile(path)) {
        // Nothing else holds the object yet, so this release destroys the half-made configuration.
        configuration->release();
        return nullptr;
    }
    configuration->autorelease();
    return configuration;
}

void CCBMFontConfiguration::purgeCache() {
    if (!s_configurations) return;
    s_configurations->removeAllObjects();
    s_configurations->release();
    s_configurations = nullptr;
}

bool CCBMFontConfiguration::initWithFNTfile(const char* path) {
    return path && parseConfigFile(path);
}

const ccBMFontDef* CCBMFontConfiguration::glyph(uint32_t code) const {
    tCCFontDefHashElement* element = nullptr;
    HASH_FIND(hh, m_pFontDefDictionary, &code, sizeof(code), element);
    // Null for a code the font lacks. The pointer leads into the table entry, so it is valid only
    // while this configuration and its table live.
    return element ? &element->fontDef : nullptr;
}

int CCBMFontConfiguration::kerningAmount(uint32_t first, uint32_t second) const {
    // Lookup and parsing must build the key with the same function and the same order of codes, or
    // stored pairs are not found. An unlisted pair gives 0, meaning no adjustment.
    const uint32_t key = kerningKey(first, second);
    tCCKerningHashElement* element = nullptr;
    HASH_FIND(hh, m_pKerningDictionary, &key, sizeof(key), element);
    return element ? element->amount : 0;
}

bool CCBMFontConfiguration::parseConfigFile(const char* path) {
    const std::string fullPath = CCFileUtils::sharedFileUtils()->fullPathFromRelativePath(path);
    CCString* contents = CCString::createWithContentsOfFile(fullPath.c_str());
    // An unreadable file is the only failure reported here; a readable one succeeds even if no
    // line is recognised.
    if (!contents) return false;

    const std::string& text = contents->m_sString;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line may lack a newline: it then runs to the end of the text, and start moves
        // past the size, which ends the loop.
        if (end == std::string::npos) end = text.size();
        // A carriage return stays in the line: every value stops at a blank or at a character
        // its scan format does not take, so it never enters a value.
        const std::string line = text.substr(start, end - start);
        // Moving on before the line is dispatched is needed because of the continue below, which
        // would otherwise meet the same line forever.
        start = end + 1;

        // "chars c" comes before "char": the glyph count is not a glyph.
        if (fontConfigStartsWith(line, "info face")) {
            parseInfoArguments(line);
        } else if (fontConfigStartsWith(line, "common lineHeight")) {
            parseCommonArguments(line);
        } else if (fontConfigStartsWith(line, "page id")) {
            parseImageFileName(line, path);
        } else if (fontConfigStartsWith(line, "chars c")) {
            continue;
        } else if (fontConfigStartsWith(line, "char")) {
            parseCharacterDefinition(line);
        } else if (fontConfigStartsWith(line, "kerning first")) {
            parseKerningEntry(line);
        }
    }
    return true;
}

void CCBMFontConfiguration::parseInfoArguments(const std::string& line) {
    // The order is top, right, bottom, left: "padding=1,2,3,4" sets top to 1 and left to 4. The
    // four numbers must have no blanks between them, since field cuts at the first one.
    std::sscanf(field(line, "padding=").c_str(), "padding=%d,%d,%d,%d", &m_tPadding.top,
                &m_tPadding.right, &m_tPadding.bottom, &m_tPadding.left);
}

void CCBMFontConfiguration::parseCommonArguments(const std::string& line) {
    std::sscanf(field(line, "lineHeight=").c_str(), "lineHeight=%d", &m_nCommonHeight);
}

void CCBMFontConfiguration::parseImageFileName(const std::string& line, const char* fntFile) {
    const size_t open = line.find('"');
    // A missing opening quote passes npos on, so the single test below covers both quotes. The
    // name is not read through field, so it may contain blanks.
    const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
    if (close == std::string::npos) {
        CCLog("engine: page line of %s names no quoted file; ignored", fntFile);
        return;
    }
    // For page id=0 file="a.png" the quotes are at 15 and 21, so 21 - 15 - 1 = 5 characters are
    // taken. With several page lines the last one sets the atlas.
    const std::string fileName = line.substr(open + 1, close - open - 1);
    m_sAtlasName = CCFileUtils::sharedFileUtils()->fullPathFromRelativeFile(fileName, fntFile);
}

void CCBMFontConfiguration::parseCharacterDefinition(const std::string& line) {
    ccBMFontDef def;
    std::sscanf(field(line, "id=").c_str(), "id=%u", &def.charID);
    std::sscanf(field(line, "x=").c_str(), "x=%f", &def.x);
    std::sscanf(field(line, "y=").c_str(), "y=%f", &def.y);
    std::sscanf(field(line, "width=").c_str(), "width=%f", &def.width);
    std::sscanf(field(line, "height=").c_str(), "height=%f", &def.height);
    // The scan formats must match the members' types: %hd writes a short, %f a float and %u an
    // unsigned int.
    std::sscanf(field(line, "xoffset=").c_str(), "xoffset=%hd", &def.xOffset);
    std::sscanf(field(line, "yoffset=").c_str(), "yoffset=%hd", &def.yOffset);
    std::sscanf(field(line, "xadvance=").c_str(), "xadvance=%hd", &def.xAdvance);

    // A repeated id replaces the earlier glyph: one entry per code, the later one wins.
    tCCFontDefHashElement* element = nullptr;
    HASH_FIND(hh, m_pFontDefDictionary, &def.charID, sizeof(def.charID), element);
    if (!element) {
        element = new tCCFontDefHashElement();
        // The key is filled in before HASH_ADD, which computes the hash from it at that moment.
        element->key = def.charID;
        HASH_ADD(hh, m_pFontDefDictionary, key, sizeof(element->key), element);
    }
    element->fontDef = def;
}

void CCBMFontConfiguration::parseKerningEntry(const std::string& line) {
    // These zeros stand for any value the line lacks, so a pair without an amount is stored with
    // 0.
    int first = 0, second = 0, amount = 0;
    std::sscanf(field(line, "first=").c_str(), "first=%d", &first);
    std::sscanf(field(line, "second=").c_str(), "second=%d", &second);
    std::sscanf(field(line, "amount=").c_str(), "amount=%d", &amount);

    // A repeated pair replaces the earlier amount.
    const uint32_t key = kerningKey(static_cast<uint32_t>(first), static_cast<uint32_t>(second));
    tCCKerningHashElement* element = nullptr;
    HASH_FIND(hh, m_pKerningDictionary, &key, sizeof(key), element);
    if (!element) {
        element = new tCCKerningHashElement();
        element->key = key;
        HASH_ADD(hh, m_pKerningDictionary, key, sizeof(element->key), element);
    }
    element->amount = amount;
}

void CCBMFontConfiguration::purgeFontDefDictionary() {
    tCCFontDefHashElement *element, *next;
    // HASH_ITER fetches the next entry before the body runs, which is what allows the current one
    // to be deleted. Removing the last entry sets the table's head to null, so a second purge
    // finds nothing to do.
    HASH_ITER(hh, m_pFontDefDictionary, element, next) {
        HASH_DEL(m_pFontDefDictionary, element);
        delete element;
    }
}

void CCBMFontConfiguration::purgeKerningDictionary() {
    tCCKerningHashElement *element, *next;
    HASH_ITER(hh, m_pKerningDictionary, element, next) {
        // The entry has to leave the table before it is deleted, because unlinking reads the
        // handle stored inside it.
        HASH_DEL(m_pKerningDictionary, element);
        delete element;
    }
}
