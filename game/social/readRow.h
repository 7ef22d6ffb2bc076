#pragma once

class CCNode;
class CCNodeLoader;
class CCObject;

// Reads one row of a social list or chat from its layout, the class's loader registered under
// its name, with the owner receiving its bindings, unfitted and upright on every screen; null
// when it cannot be read.
CCNode* readRow(const char* layout, const char* className, CCNodeLoader* loader, CCObject* owner);
