/*
 * Ties six server message names to member handlers through one static table, which the constructor
 * walks to subscribe and the destructor walks to unsubscribe. Each handler passes its message on
 * unread to the singleton that keeps that kind of state.
 */
#pragma once
#include "game/data/GroundItemManager.h"
#include "game/data/PlayerState.h"
#include "game/data/SoldierUpManager.h"
#include "game/foundation/NetDispatcher.h"

// What the login flow does with the initial data while it lives: hands the player, building,
// animal, hero, plant and research messages to the player state, the ground items and the
// soldier research.
class InitialDataForwarder {
public:
    InitialDataForwarder() {
        // The dispatcher is given this object's address, so the object must stay in place until
        // the destructor has taken the same pairs out again.
        for (const Route& r : routes())
            NetDispatcher::instance()->subscribe(r.name, this, r.handler, NetMsgSize::atLeast(8));
    }
    ~InitialDataForwarder() {
        for (const Route& r : routes())
            NetDispatcher::instance()->unsubscribe(r.name, this, r.handler);
    }
    // A copy would never have subscribed itself, yet its destructor would unsubscribe.
    InitialDataForwarder(const InitialDataForwarder&) = delete;
    InitialDataForwarder& operator=(const InitialDataForwarder&) = delete;

private:
    struct Route {
        const char* name;
        void (InitialDataForwarder::*handler)(const NetMsg&, int);
    };
    // The length is part of the return type. An extra row fails to compile until both sixes are
    // raised; a raised size without its row leaves a null name and handler.
    static const Route (&routes())[6] {
        static const Route all[6] = {
            {"NET_SIS_get_player_data", &InitialDataForwarder::onPlayer},
            {"NET_SIS_get_player_building_data", &InitialDataForwarder::onBuildings},
            {"NET_SIS_send_animal_info", &InitialDataForwarder::onAnimals},
            {"NET_SIS_send_hero_info", &InitialDataForwarder::onHeroes},
            {"NET_SIS_send_plant_info", &InitialDataForwarder::onPlants},
            {"NET_SIS_send_privates_research_info", &InitialDataForwarder::onResearch},
        };
        return all;
    }
    // The singleton is looked up as each message comes, not at subscription.
    void onPlayer(const NetMsg& msg, int) { PlayerState::instance()->applyPlayerData(msg); }
    void onBuildings(const NetMsg& msg, int) { PlayerState::instance()->applyBuildingList(msg); }
    void onAnimals(const NetMsg& msg, int) { PlayerState::instance()->applyAnimalList(msg); }
    void onHeroes(const NetMsg& msg, int) { PlayerState::instance()->applyHeroList(msg); }
    void onPlants(const NetMsg& msg, int) { GroundItemManager::instance()->load(msg); }
    void onResearch(const NetMsg& msg, int) { SoldierUpManager::instance()->load(msg); }
};
