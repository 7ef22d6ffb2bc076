// What a player of Chinese reads in English on a screen: the words in Latin letters of its
// shown labels, of the pictures with words it draws and of the native boxes it shows. Every
// text the pack shows comes from the tables of the game's language, so the only Latin words a
// Chinese screen may hold are those the server supplies (the players' names and lines) and
// the signs the game writes in the same form in every language ("x3", "X 2", "500 X",
// "12/h"); a word written beside a figure ("Max:3000", "Lv.3", "2 m 5 s") is a word.
#pragma once
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/CCNode.h"
#include "engine/CCProtocols.h"
#include "engine/core/CCArray.h"
#include "engine/nodes/CCSprite.h"
#include "engine/nodes/CCTextFieldTTF.h"
#include "tests/app/LiveLegibility.h"
#include "tests/support/NodeBoxes.h"

namespace english_words {

// The runs of Latin letters of a text, in order.
inline std::vector<std::string> latinWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// The text without the signs the game writes in the same form in every language: the times
// sign of a count and the per-hour of a rate.
inline std::string withoutFixedFigures(const std::string& text) {
    static const std::regex figures("[Xx] ?[0-9]+|[0-9]+ X\\b|/h\\b");
    return std::regex_replace(text, figures, " ");
}

// Whether the word is the server's, or the start of one that a label cut short ("Shal…").
inline bool isServerWord(const std::string& word, bool cut,
                         const std::set<std::string>& serverWords) {
    if (serverWords.count(word)) return true;
    if (!cut) return false;
    const auto next = serverWords.lower_bound(word);
    return next != serverWords.end() && next->compare(0, word.size(), word) == 0;
}

// The fault of a text that holds a Latin word not among the server's, or "".
inline std::string faultOf(const std::string& text, const std::string& what,
                           const std::set<std::string>& serverWords) {
    static const std::string kEllipsis = "\u2026";
    const std::string read = withoutFixedFigures(text);
    const std::vector<std::string> words = latinWords(read);
    const bool cut = read.size() >= kEllipsis.size() &&
                     read.compare(read.size() - kEllipsis.size(), kEllipsis.size(), kEllipsis) == 0;
    for (size_t i = 0; i < words.size(); ++i)
        if (!isServerWord(words[i], cut && i + 1 == words.size(), serverWords))
            return "English \"" + words[i] + "\" in " + what;
    return "";
}

// The text without the file names it holds ("config/a.xml", "b.png"): a box of damaged or
// missing data names its file as the pack does.
inline std::string withoutFileNames(const std::string& text) {
    static const std::regex files(
        "[A-Za-z0-9_.-]*(/[A-Za-z0-9_.-]+)+|[A-Za-z0-9_-]+\\.[a-z]{2,5}\\b");
    return std::regex_replace(text, files, " ");
}

// The English words of native boxes (their titles, messages and buttons), one line each.
template <class Alert>
std::vector<std::string> alertFaults(const std::vector<Alert>& alerts,
                                     const std::set<std::string>& serverWords) {
    std::vector<std::string> found;
    for (const Alert& alert : alerts) {
        const std::string box = "the box \"" + alert.title + "\" (\"" + alert.message + "\")";
        for (const auto& [part, text] :
             {std::make_pair("title", &alert.title), std::make_pair("message", &alert.message),
              std::make_pair("button", &alert.button)})
            if (std::string fault = faultOf(withoutFileNames(*text),
                                            std::string("the ") + part + " of " + box, serverWords);
                !fault.empty())
                found.push_back(fault);
    }
    return found;
}

// The shown pictures with words under the node, with their words.
inline void collectWordedPictures(CCNode* node, const legibility::Pictures& pictures,
                                  std::vector<std::string>& found) {
    if (!node->isVisible()) return;
    if (auto* sprite = dynamic_cast<CCSprite*>(node)) {
        const auto words = pictures.words.find(sprite->getTexture());
        if (words != pictures.words.end()) found.push_back(words->second.text);
    }
    if (CCArray* children = node->getChildren())
        for (CCObject* child : *children)
            collectWordedPictures(static_cast<CCNode*>(child), pictures, found);
}

// The shown labels under the node, with their texts.
inline void collectLabelTexts(CCNode* node, std::vector<std::string>& found) {
    if (!node->isVisible()) return;
    if (auto* label = dynamic_cast<CCLabelProtocol*>(node))
        if (const char* text = label->getString()) found.emplace_back(text);
    if (CCArray* children = node->getChildren())
        for (CCObject* child : *children) collectLabelTexts(static_cast<CCNode*>(child), found);
}

// The English words of a screen, one line each: those of its labels left to be read, of the
// labels on its maps (which the readings skip) and of every picture with words it shows.
inline std::vector<std::string> faults(CCNode* scene,
                                       const std::vector<legibility::ShownLabel>& labels,
                                       const std::vector<CCNode*>& maps,
                                       const legibility::Pictures& pictures,
                                       const std::set<std::string>& serverWords) {
    std::vector<std::string> found;
    const auto add = [&found](const std::string& fault) {
        if (!fault.empty()) found.push_back(fault);
    };
    // What the player types into a text field is his own.
    for (const legibility::ShownLabel& label : labels)
        if (auto* text = dynamic_cast<CCLabelProtocol*>(label.node);
            text && !dynamic_cast<CCTextFieldTTF*>(label.node))
            add(faultOf(text->getString() ? text->getString() : "", label.name, serverWords));
    for (CCNode* map : maps) {
        if (!nodeBoxes::shown(map)) continue;
        std::vector<std::string> texts;
        collectLabelTexts(map, texts);
        for (const std::string& text : texts)
            add(faultOf(text, "the map's label \"" + text + "\"", serverWords));
    }
    std::vector<std::string> painted;
    collectWordedPictures(scene, pictures, painted);
    for (const std::string& words : painted)
        add(faultOf(words, "a picture with the words \"" + words + "\"", serverWords));
    return found;
}

}  // namespace english_words
