#pragma once
#include <string>
#include <vector>

#include "game/foundation/GameEvent.h"

// Records the client state's game events while it lives, each as a line of its name and
// payload ("ResourceChanged 0 1000 250"), in the order they were posted.
class GameEventLog {
public:
    GameEventLog();
    ~GameEventLog();
    GameEventLog(const GameEventLog&) = delete;
    GameEventLog& operator=(const GameEventLog&) = delete;

    const std::vector<std::string>& lines() const { return m_lines; }
    // The lines that start with the name, in order.
    std::vector<std::string> named(const std::string& name) const;
    void clear() { m_lines.clear(); }

    void onEvent(const GameEvent& event);

private:
    std::vector<std::string> m_lines;
};
