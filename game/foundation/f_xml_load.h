#pragma once
#include <tinyxml.h>

#include "game/foundation/IFS.h"

// Reads the whole file through the file system and parses it into the document with the given
// encoding through CCXmlGuard::parse. False, with the document's error set, for an empty file
// (TinyXML error 13), a missing file, a short read or a file larger than
// CCXmlGuard::kMaxTextBytes (error 2), or a text the guard refuses or the parser cannot read.
bool f_xml_load(TiXmlDocument& document, IFS& fileSystem, const char* path, TiXmlEncoding encoding);

// The first child of the node that is an element; null for none or a null node.
const TiXmlElement* f_xml_first_element(const TiXmlNode* node);

// The value of the element's first attribute, in document order, whose name is exactly name;
// null for none or a null element.
const char* f_xml_attribute(const TiXmlElement* element, const char* name);
