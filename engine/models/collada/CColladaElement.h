#pragma once

#include "engine/models/collada/ColladaValues.h"
#include "engine/models/collada/SColladaAsset.h"

#include <memory>
#include <utility>
#include <vector>

namespace tme {
namespace tmrender {
namespace collada {

class CColladaRoot;
class CColladaExtra;
class CColladaTechnique;

template <typename T>
using Owned = std::unique_ptr<T>;
template <typename T>
using OwnedList = std::vector<std::unique_ptr<T>>;

// Base of every COLLADA element. An element reads itself whole from the reader standing on its
// start tag (read), keeps its identifiers and first asset, and owns what it reads. Reading never
// fails: what an element does not understand it skips whole. Elements nested deeper than
// kMaxDepth are skipped too, so no document can exhaust the stack.
class CColladaElement
{
public:
    static const std::uint32_t kMaxDepth = 256;

    // `document` is the root of the tree (null in the root itself), `parent` the element whose
    // readChild made this one.
    CColladaElement(CColladaRoot* document, CColladaElement* parent);
    virtual ~CColladaElement();
    CColladaElement(const CColladaElement&) = delete;
    CColladaElement& operator=(const CColladaElement&) = delete;

    // Reads attributes, then the content up to the element's own end tag.
    void read(Reader* reader);
    // Name, then id: "id", else "sid", else the name.
    virtual void readAttributes(Reader* reader);
    // Hands each child start tag to readChild until the end tag named ownName.
    virtual void readContent(Reader* reader, const char* ownName);
    // Consumes one child whose start tag the reader stands on: the first "asset" is kept, the
    // rest skipped.
    virtual void readChild(Reader* reader, const char* childName);

    // The root of the tree this element belongs to (itself for the root).
    CColladaRoot* root();

    CColladaRoot* document;
    CColladaElement* parent;
    String id;
    String name;
    Owned<SColladaAsset> asset;

protected:
    // A new child of type T (this as parent, plus `args`), read at once.
    template <typename T, typename... Args>
    Owned<T> readNew(Reader* reader, Args&&... args)
    {
        Owned<T> child(new T(root(), this, std::forward<Args>(args)...));
        child->read(reader);
        return child;
    }
    // Reads a child into `slot` unless the slot is taken; a second one is skipped whole.
    template <typename T, typename... Args>
    void readFirst(Reader* reader, Owned<T>& slot, Args&&... args)
    {
        if (slot)
            skipElement(reader);
        else
            slot = readNew<T>(reader, std::forward<Args>(args)...);
    }
};

// An element that keeps its "extra" children.
class CColladaElementWithExtra : public CColladaElement
{
public:
    using CColladaElement::CColladaElement;
    ~CColladaElementWithExtra() override;
    void readChild(Reader* reader, const char* childName) override;

    OwnedList<CColladaExtra> extras;
};

// The "technique_common" and "technique" handling shared by the two technique bases.
class CColladaTechniques
{
public:
    virtual ~CColladaTechniques();
    // The content loop of "technique_common" (or of a nested element named endName), handing
    // each child to readCommonTechChild.
    void readCommonTech(Reader* reader, const char* endName);
    // By default skips the child.
    virtual void readCommonTechChild(Reader* reader, const char* childName);

    OwnedList<CColladaTechnique> techniques;

protected:
    // Handles "technique_common" and "technique"; false for any other child.
    bool readTechniqueChild(CColladaElement* self, Reader* reader, const char* childName);
};

class CColladaTechElement : public CColladaElement, public CColladaTechniques
{
public:
    using CColladaElement::CColladaElement;
    void readChild(Reader* reader, const char* childName) override;
};

class CColladaTechElementWithExtra : public CColladaElementWithExtra, public CColladaTechniques
{
public:
    using CColladaElementWithExtra::CColladaElementWithExtra;
    void readChild(Reader* reader, const char* childName) override;
};

// "param": sid, name, semantic and type code; the text is kept only for types other than the
// four scalar ones.
struct SColladaParam
{
    enum Type : std::int32_t { Other = 0, Float = 1, Int = 2, Uint = 3, Bool = 4 };
    SColladaParam() = default;
    explicit SColladaParam(Reader* reader);

    String sid;
    String name;
    String semantic;
    String value;
    std::int32_t type = Other;
};

// A sid-tagged float (light and camera values).
struct SSidFloat
{
    SSidFloat() = default;
    explicit SSidFloat(Reader* reader) { read(reader); }
    // Answers the number of floats read (0 or 1).
    std::uint32_t read(Reader* reader);

    String sid;
    float value = 0.0f;
};

// Up to four sid-tagged floats; only the first count are meaningful.
struct SSidFloat4
{
    SSidFloat4() = default;
    explicit SSidFloat4(Reader* reader) { read(reader); }
    std::uint32_t read(Reader* reader);

    String sid;
    float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    std::uint32_t count = 0;
};

// "extra": its type, its techniques and its first asset.
class CColladaExtra : public CColladaElement
{
public:
    using CColladaElement::CColladaElement;
    ~CColladaExtra() override;
    void readAttributes(Reader* reader) override;
    void readChild(Reader* reader, const char* childName) override;

    String type;
    OwnedList<CColladaTechnique> techniques;
};

// "technique": its profile (as text) and its "param" children; the profile's own elements are
// skipped.
class CColladaTechnique : public CColladaElement
{
public:
    using CColladaElement::CColladaElement;
    void readAttributes(Reader* reader) override;
    void readChild(Reader* reader, const char* childName) override;

    String profile;
    String xmlns;
    std::vector<SColladaParam> params;
};

// A library: its items of one class, in document order.
template <typename Item>
class CColladaLibrary : public CColladaElementWithExtra
{
public:
    CColladaLibrary(CColladaRoot* document, CColladaElement* parent, const char* itemName)
        : CColladaElementWithExtra(document, parent)
        , itemName_(itemName)
    {
    }
    void readChild(Reader* reader, const char* childName) override
    {
        if (sameName(childName, itemName_))
            items.push_back(readNew<Item>(reader));
        else
            CColladaElementWithExtra::readChild(reader, childName);
    }

    OwnedList<Item> items;

private:
    const char* itemName_;
};

// An instance element: its url without one leading '#', and the target it resolves to during
// evaluation (not owned; null until resolved).
class CColladaInstance : public CColladaElementWithExtra
{
public:
    using CColladaElementWithExtra::CColladaElementWithExtra;
    void readAttributes(Reader* reader) override;

    String url;
    CColladaElement* target = nullptr;
};

// The first item whose id equals `id` byte for byte; null when none.
template <typename T>
T* findById(const OwnedList<T>& items, const String& id)
{
    for (const Owned<T>& item : items)
        if (item->id == id)
            return item.get();
    return nullptr;
}

} // namespace collada
} // namespace tmrender
} // namespace tme
