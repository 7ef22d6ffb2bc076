#pragma once

class CCNode;

// Stands in for the notice board over the login screens until it is built: opening it shows
// nothing.
class CallboardLayer {
public:
    static void open(CCNode* parent) {}
};
