#pragma once
#include <cstdint>
#include <string>

#include "engine/core/ccTypes.h"
#include "game/account/ServerListEntry.h"

class CCNode;
class CCSprite;
class ServerBtn;
class ServerListLayer;

// The pieces both login screens share around the server list.

// The user defaults of the chosen server, and the defaults they read with.
constexpr char kLoginServerIpKey[] = "default_login_server_ip";
constexpr char kLoginServerPortKey[] = "default_login_server_port";
constexpr char kLoginIdKey[] = "default_login_id";
constexpr char kZoneIdKey[] = "default_zone_id";
// Height of one row of two server buttons in the list.
constexpr float kServerRowHeight = 94.0f;

// Writes the four user defaults of the chosen server, in that order; flushes them when flush
// is 1.
void saveLoginServer(const std::string& ip, int32_t port, int32_t id, int32_t zone, int32_t flush);

// The state's text (the text of "server_tips_<state>") and its colour: grey, orange, red for
// states 0, 2, 3, green for any other.
std::string serverStateText(int32_t state);
ccColor3B serverStateColour(int32_t state);

// One server button read from its layout with the list as owner; null when it cannot be read.
ServerBtn* createServerBtn(ServerListLayer* list);

// Opens the popup list of the table's servers over the login layer.
void openServerList(CCNode* layer, const ServerTable& table);

// Fills the list with a button per server, two to a row in ascending id, gives the saved
// server's button its entry (hidden when no id is saved or the table lacks it), puts the channel's
// artwork up and shows the list.
void fillServerList(ServerListLayer* list, const ServerTable& table);

// The artwork of the channel that the login and synchronisation screens show: the client
// configuration's "select_server_background_icon_<code>" (the code of channel 19 on channel 19,
// else of channel 0); empty when it has none.
std::string channelBackgroundIcon();
// Shows the channel's artwork in the sprite as a sprite frame, or the frame
// "layout/layoutpic/c_logo.png" when the channel has none.
void applyBackgroundIcon(CCSprite* sprite);
