#pragma once

// Asks the server for the parcel the player was given (NET_SIC_get_giveout_data). Nobody waits
// on it: the reward popup stays hidden until a parcel arrives, so the request goes out as one
// fetched in the background. False when it could not be sent (logged).
bool requestGiveoutData();
