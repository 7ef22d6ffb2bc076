#pragma once
#include <map>
#include <string>

#include "game/foundation/f_creator.h"
#include "game/foundation/f_data_base.h"

// The table classes by class name, each with its creator, in the order in which the tables are
// built, loaded, cleared and reloaded: the case-insensitive alphabetical order of the names,
// whatever order the classes registered in. One entry per name; a name registered again takes
// the new creator. The registry does not own the creators (each is a static of its class).
class DataTableRegistry {
public:
    using Creator = f_creator<f_data_base>;

    struct NameOrder {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    using Entries = std::map<std::string, Creator*, NameOrder>;

    // The registry of the game's tables, filled by the tables' registrations before the
    // program's main function runs; built on first use, destroyed at exit.
    static DataTableRegistry& shared();

    void add(const std::string& className, Creator* creator) { m_entries[className] = creator; }
    const Entries& entries() const { return m_entries; }

private:
    Entries m_entries;
};

// Registers table class T under its class name with T's creator. One static object per table
// class, beside the class, registers it before start-up:
//     static const DataTableRegistration<HeroData> s_registration("HeroData");
template <class T>
class DataTableRegistration {
public:
    explicit DataTableRegistration(const char* className,
                                   DataTableRegistry& registry = DataTableRegistry::shared()) {
        static f_creator_use_new<f_data_base, T> creator;
        registry.add(className, &creator);
    }
};
