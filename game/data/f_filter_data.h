#pragma once
#include <string>
#include <vector>

#include "game/foundation/f_data_base.h"
#include "game/foundation/f_singleton.h"

// The forbidden words of player names and chat, in file order, for checkName and filterText.
// A row without a word adds the empty text, which the filters pass over.
class f_filter_data : public f_data_base,
                      public f_singleton<f_filter_data, static_instance_policy> {
public:
    void clear() override { m_words.clear(); }
    void load() override;

    const std::vector<std::string>& words() const { return m_words; }

private:
    std::vector<std::string> m_words;
};
