#pragma once

// Posts the centre notice of a refused account input or request: the string table's text of
// the key, warning style.
void accountNotice(const char* key);
