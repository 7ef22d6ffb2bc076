/*
 * Keeps retained objects in a uthash table, keyed by string bytes or by integers. The setters look
 * the key up first, replace a different object by removing its element and adding a new one, and
 * leave the table alone when the same object is set again. Every removal ends in removeElement,
 * which unlinks, releases and frees. The kind of the latest setting decides how addElement hashes
 * and how a copy stores its keys.
 */
#include "engine/core/CCDictionary.h"

#include "engine/core/CCFileUtils.h"
#include "engine/core/CCString.h"

CCDictElement::CCDictElement(const char* key, size_t length, CCObject* object)
    : m_strKey(key, length), m_pObject(object) {
    object->retain();
}

CCDictElement::CCDictElement(int key, CCObject* object) : m_iKey(key), m_pObject(object) {
    object->retain();
}

CCDictionary::CCDictionary() = default;

CCDictionary::~CCDictionary() {
    removeAllObjects();
}

CCDictionary* CCDictionary::create() {
    auto* dictionary = new CCDictionary();
    dictionary->autorelease();
    return dictionary;
}

CCDictionary* CCDictionary::createWithContentsOfFile(const char* path) {
    auto* dictionary = createWithContentsOfFileThreadSafe(path);
    dictionary->autorelease();
    return dictionary;
}

CCDictionary* CCDictionary::createWithContentsOfFileThreadSafe(const char* path) {
    return CCFileUtils::sharedFileUtils()->createCCDictionaryWithContentsOfFile(path);
}

// uthash keeps a pointer to the key, not a copy. It points into the element itself, so an
// element's key must not change while it is in the table. The setters set m_eDictType before they
// call this.
void CCDictionary::addElement(CCDictElement* element) {
    if (m_eDictType == DictType::intKey)
        HASH_ADD_INT(m_pElements, m_iKey, element);
    else
        HASH_ADD_KEYPTR(hh, m_pElements, element->m_strKey.data(),
                        static_cast<unsigned>(element->m_strKey.size()), element);
}

void CCDictionary::setObject(CCObject* object, const std::string& key) {
    if (m_eOldDictType == DictType::none) m_eOldDictType = DictType::stringKey;
    m_eDictType = DictType::stringKey;

    CCDictElement* element = nullptr;
    HASH_FIND(hh, m_pElements, key.data(), static_cast<unsigned>(key.size()), element);
    if (element && element->m_pObject == object) return;

    CCObject* old = element ? element->m_pObject : nullptr;
    // The extra reference keeps the old object alive until the new one is retained; if the old one
    // held the last reference to the new, releasing it earlier would destroy both. The replacement
    // goes to the end of the iteration order.
    if (old) {
        old->retain();
        removeElement(element);
    }
    addElement(new CCDictElement(key.data(), key.size(), object));
    if (old) old->release();
}

void CCDictionary::setObjectForIntKey(CCObject* object, int key) {
    if (m_eOldDictType == DictType::none) m_eOldDictType = DictType::intKey;
    m_eDictType = DictType::intKey;

    CCDictElement* element = nullptr;
    HASH_FIND_INT(m_pElements, &key, element);
    if (element && element->m_pObject == object) return;

    CCObject* old = element ? element->m_pObject : nullptr;
    if (old) {
        old->retain();
        removeElement(element);
    }
    addElement(new CCDictElement(key, object));
    if (old) old->release();
}

CCObject* CCDictionary::objectForKey(std::string_view key) const {
    if (m_eDictType == DictType::none) return nullptr;
    CCDictElement* element = nullptr;
    HASH_FIND(hh, m_pElements, key.data(), static_cast<unsigned>(key.size()), element);
    return element ? element->m_pObject : nullptr;
}

CCObject* CCDictionary::objectForIntKey(int key) const {
    if (m_eDictType == DictType::none) return nullptr;
    CCDictElement* element = nullptr;
    HASH_FIND_INT(m_pElements, &key, element);
    return element ? element->m_pObject : nullptr;
}

const CCString* CCDictionary::valueForKey(const std::string& key) const {
    // The cast is unchecked, so a value under this key must be a CCString.
    auto* value = static_cast<CCString*>(objectForKey(key));
    if (!value) {
        value = new CCString();
        value->autorelease();
    }
    return value;
}

void CCDictionary::removeObjectForIntKey(int key) {
    if (m_eOldDictType == DictType::none) return;
    CCDictElement* element = nullptr;
    // A key that is not found leaves null, which removeElement ignores.
    HASH_FIND_INT(m_pElements, &key, element);
    removeElement(element);
}

void CCDictionary::removeElement(CCDictElement* element) {
    if (!element) return;
    // Unlinked before the release, so code run by the object's destruction no longer finds this
    // element.
    HASH_DEL(m_pElements, element);
    element->m_pObject->release();
    delete element;
}

void CCDictionary::removeAllObjects() {
    CCDICT_FOREACH(this, element) removeElement(element);
}

unsigned int CCDictionary::count() const {
    return HASH_COUNT(m_pElements);
}

CCObject* CCDictionary::copyWithZone(CCZone*) {
    auto* copied = new CCDictionary();
    CCDICT_FOREACH(this, element) {
        CCObject* value = element->m_pObject->copy();
        if (m_eDictType == DictType::intKey)
            copied->setObjectForIntKey(value, element->m_iKey);
        else
            copied->setObject(value, element->m_strKey);
        // The setter has retained the copy, so the reference obtained from copy() is given up
        // here.
        value->release();
    }
    return copied;
}
