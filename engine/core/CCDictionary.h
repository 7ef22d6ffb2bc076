#pragma once
#include <string>
#include <string_view>

#include <uthash.h>

#include "engine/core/CCObject.h"

class CCString;

// One entry of a dictionary: its key (a string or an integer) and its object, which the
// element retains.
class CCDictElement {
public:
    const char* getStrKey() const { return m_strKey.c_str(); }
    int getIntKey() const { return m_iKey; }
    CCObject* getObject() const { return m_pObject; }

private:
    friend class CCDictionary;
    CCDictElement(const char* key, size_t length, CCObject* object);
    CCDictElement(int key, CCObject* object);

    // Kept whole, however long: a key is always found again by the bytes it was set with.
    std::string m_strKey;
    int m_iKey = 0;
    CCObject* m_pObject;

public:
    UT_hash_handle hh;  // the chain runs in insertion order
};

// A hash dictionary with either string or integer keys (one kind per dictionary), iterated in
// insertion order. It retains its values.
class CCDictionary : public CCObject {
public:
    enum class DictType { none = 0, stringKey = 1, intKey = 2 };

    CCDictionary();
    ~CCDictionary() override;

    static CCDictionary* create();
    // The property list at the path, read by the file utilities (an empty dictionary when it
    // cannot be read): autoreleased, or owned by the caller for the thread-safe form.
    static CCDictionary* createWithContentsOfFile(const char* path);
    static CCDictionary* createWithContentsOfFileThreadSafe(const char* path);

    void setObject(CCObject* object, const std::string& key);
    void setObjectForIntKey(CCObject* object, int key);
    // Looked up by the key's bytes: a key given as a C string is not copied into a string first.
    CCObject* objectForKey(std::string_view key) const;
    CCObject* objectForIntKey(int key) const;
    // The value taken as a string; a new autoreleased empty string when the key is missing.
    const CCString* valueForKey(const std::string& key) const;
    void removeObjectForIntKey(int key);
    void removeElement(CCDictElement* element);
    void removeAllObjects();
    unsigned int count() const;

    CCObject* copyWithZone(CCZone* zone) override;

    // The head of the insertion-ordered chain; the next element is element->hh.next.
    CCDictElement* firstElement() const { return m_pElements; }

private:
    void addElement(CCDictElement* element);

    CCDictElement* m_pElements = nullptr;
    DictType m_eDictType = DictType::none;
    DictType m_eOldDictType = DictType::none;  // the kind of the first setting; never reset
};

// Walks a dictionary in insertion order; the body may remove the current element.
#define CCDICT_FOREACH(dict, element)                                                         \
    for (CCDictElement* element = (dict)->firstElement(), *element##_next = nullptr;          \
         element && ((element##_next = static_cast<CCDictElement*>(element->hh.next)), true); \
         element = element##_next)
