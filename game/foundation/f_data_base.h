#pragma once

// The base of every configuration table. A table is built empty, loaded once at start-up,
// cleared and loaded again on every language change, and destroyed at exit by the creator that
// built it. Each table class also derives from f_singleton of itself.
class f_data_base {
public:
    virtual ~f_data_base() = default;
    // Empties every record, list and flag that load fills; look-ups then answer as misses.
    virtual void clear() = 0;
    // Reads the table's files into an empty table. A file that cannot be read adds nothing.
    virtual void load() = 0;
};
