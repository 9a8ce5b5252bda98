#include "engine/style/StyleElementDecorators.h"
#include "engine/style/SurfaceProxy.h"
#include "tests/engine/style/support/FakeImages.h"
#include "tests/engine/style/support/StyleWriter.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace {

using StyleTest::message_of;

using namespace MapSymbol;
using MapSymbol::IO::ElementPtr;
using Sets = std::map<std::string, boost::shared_ptr<tme::AttributesSet>>;

boost::shared_ptr<IO::ElementCursor> section_of(const std::string& inner)
{
    const std::string text = "<style_library><s>" + inner + "</s></style_library>";
    const auto document = boost::make_shared<const IO::StyleLibraryDocument>(text.data(), text.size());
    return IO::StyleLibraryElements(document, document->section("s")).cursor();
}

// The attribute-set factory, counting its builds; a set with fail="1" fails softly.
struct CountingSets
{
    bool is_supported(const std::string& tag) const { return inner.is_supported(tag); }
    boost::shared_ptr<tme::AttributesSet> create(const ElementPtr& element,
                                                 IReferenceResolver<boost::shared_ptr<tme::AttributesSet>>& resolver)
    {
        ++builds;
        if (element->attribute("fail") == "1")
            throw tme::MissedMandatoryAttributeException("color");
        return inner.create(element, resolver);
    }
    tme::AttributesSetFactory inner;
    int builds = 0;
};

Sets load_sets(const std::string& inner, CountingSets& factory)
{
    Sets sets;
    DefaultSymbolsStrategy<boost::shared_ptr<tme::AttributesSet>>::load_items(section_of(inner), factory, sets);
    return sets;
}

TEST(ItemResolutionTest, FirstWorkingDeclarationWinsAndBrokenItemsTakeTheirDependantsAlong)
{
    CountingSets factory;
    const Sets sets =
        load_sets("<attributes_set name=\"a\" fail=\"1\"/>"
                  "<attributes_set name=\"b\" attributes_ref=\"a\"/>"
                  "<attributes_set name=\"c\" fail=\"1\" v=\"first\"/><attributes_set name=\"c\" v=\"second\"/>"
                  "<attributes_set name=\"d\" v=\"one\"/><attributes_set name=\"d\" v=\"two\"/>"
                  "<attributes_set v=\"unnamed\"/><attributes_set name=\"\"/><other name=\"e\"/>"
                  "<attributes_set name=\"f\" attributes_ref=\"missing\"/>",
                  factory);
    EXPECT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets.at("c")->attribute("v"), "second");
    EXPECT_EQ(sets.at("d")->attribute("v"), "one");

    // Out of order and interleaved: each name's declarations still go in section order, and a
    // reference finds a name declared later.
    CountingSets mixed;
    const Sets unsorted = load_sets("<attributes_set name=\"z\" fail=\"1\" v=\"z1\"/>"
                                    "<attributes_set name=\"a\" attributes_ref=\"z\" v=\"a1\"/>"
                                    "<attributes_set name=\"z\" v=\"z2\" w=\"zw\"/>"
                                    "<attributes_set name=\"a\" v=\"a2\"/><attributes_set name=\"z\" v=\"z3\"/>",
                                    mixed);
    EXPECT_EQ(unsorted.size(), 2u);
    EXPECT_EQ(unsorted.at("a")->attribute("v"), "a1");
    EXPECT_EQ(unsorted.at("a")->attribute("w"), "zw");
    EXPECT_EQ(unsorted.at("z")->attribute("v"), "z2");
    EXPECT_EQ(mixed.builds, 3);
}

TEST(ItemResolutionTest, CyclesAbortTheLoad)
{
    CountingSets factory;
    Sets sets{{"old", nullptr}};
    try {
        DefaultSymbolsStrategy<boost::shared_ptr<tme::AttributesSet>>::load_items(
            section_of("<attributes_set name=\"self\" attributes_ref=\"self\"/>"), factory, sets);
        FAIL() << "no exception";
    } catch (const CyclicItemReferenceException& e) {
        EXPECT_STREQ(e.what(), "self");
    }
    EXPECT_EQ(sets.count("old"), 1u); // left as it was
}

TEST(ItemResolutionTest, FailedNamesAreNotRetriedOverAndOver)
{
    // Twenty names declared twice each, every declaration referring to the next name; the last
    // name has no declaration. Retrying failures would take about 2^20 builds.
    std::string inner;
    for (int i = 0; i < 20; ++i) {
        for (int twice = 0; twice < 2; ++twice)
            inner += "<attributes_set name=\"s" + std::to_string(i) + "\" attributes_ref=\"s" + std::to_string(i + 1) +
                     "\"/>";
    }
    CountingSets factory;
    EXPECT_TRUE(load_sets(inner, factory).empty());
    EXPECT_LE(factory.builds, 40);
}

TEST(ItemResolutionTest, ReferenceChainsAreBoundedInDepth)
{
    std::string inner;
    for (int i = 0; i < 500; ++i)
        inner += "<attributes_set name=\"n" + std::to_string(1000 + i) + "\" attributes_ref=\"n" +
                 std::to_string(1001 + i) + "\"/>";
    inner += "<attributes_set name=\"n1500\" v=\"end\"/>";
    CountingSets factory;
    EXPECT_THROW(load_sets(inner, factory), ReferenceTooDeepException);

    // Chains within the bound resolve.
    std::string shortChain = "<attributes_set name=\"x10\" v=\"end\"/>";
    for (int i = 0; i < 10; ++i)
        shortChain += "<attributes_set name=\"x0" + std::to_string(i) + "\" attributes_ref=\"x" +
                      (i == 9 ? std::string("10") : "0" + std::to_string(i + 1)) + "\"/>";
    CountingSets again;
    EXPECT_EQ(load_sets(shortChain, again).at("x00")->attribute("v"), "end");
}

TEST(ItemResolutionTest, ConstantsAndTextures)
{
    tme::ConstsFactory consts;
    std::map<std::string, tme::ConstItem> items;
    DefaultSymbolsStrategy<tme::ConstItem>::load_items(
        section_of("<const name=\"w\" value=\"5\"/><const name=\"empty\"/>"), consts, items);
    EXPECT_EQ(items.at("w").value, "5");
    EXPECT_EQ(items.at("empty").value, "");

    StyleTest::DiskStyle style;
    style.write("good.png", StyleTest::image_text(2, 2)).write("bad.png", "garbage");
    StyleTest::FakeImages images;
    tme::TextureSurfaceFactory textures(*images.manager, style.folder());
    std::map<std::string, tme::TInterface<tme::tmrender::ISurface>> surfaces;
    DefaultSymbolsStrategy<tme::TInterface<tme::tmrender::ISurface>>::load_items(
        section_of("<texture name=\"g\" file=\"good.png\"/><texture name=\"b\" file=\"bad.png\"/>"), textures,
        surfaces);
    ASSERT_EQ(surfaces.size(), 2u);
    EXPECT_TRUE(surfaces.at("g"));
    EXPECT_FALSE(surfaces.at("b"));
    EXPECT_EQ(message_of([&] {
                  DefaultSymbolsStrategy<tme::TInterface<tme::tmrender::ISurface>>::load_items(
                      section_of("<texture name=\"m\" file=\"missing.png\"/>"), textures, surfaces);
              }),
              "File not found: missing.png");
}

// --- inheritance and constants ---

struct Decorated
{
    Decorated()
    {
        const std::string text =
            "<style_library><s>"
            "<attributes_set name=\"A\" width=\"3\" only_a=\"a\" name_of=\"x\"/>"
            "<attributes_set name=\"B\" attributes_ref=\"A\" color=\"#FF0000\" width=\"@W\"/>"
            "<line name=\"l\" attributes_ref=\"B\" color=\"\" text_attr=\"@W\"><child v=\"@W\"/></line>"
            "<animations name=\"an\"><step attributes_ref=\"nope\"><inner attributes_ref=\"A\"/></step>"
            "<plain><deep attributes_ref=\"A\"/></plain><named attributes_ref=\"B\"/></animations>"
            "</s></style_library>";
        document = boost::make_shared<const IO::StyleLibraryDocument>(text.data(), text.size());
        CountingSets factory;
        auto all = boost::make_shared<Sets>();
        DefaultSymbolsStrategy<boost::shared_ptr<tme::AttributesSet>>::load_items(
            IO::StyleLibraryElements(document, document->section("s")).cursor(), factory, *all);
        sets = all;
        consts = boost::make_shared<const tme::ConstsTable>(tme::ConstsTable{{"W", {"W", "7"}}, {"M", {"M", "@W"}}});
        const auto cursor = IO::StyleLibraryElements(document, document->section("s")).cursor();
        for (; cursor->is_valid(); cursor->next())
            elements[cursor->current()->attribute("name")] = cursor->current();
    }
    boost::shared_ptr<const IO::StyleLibraryDocument> document;
    boost::shared_ptr<const tme::AttributeSetsTable> sets;
    boost::shared_ptr<const tme::ConstsTable> consts;
    std::map<std::string, ElementPtr> elements;
};

TEST(DecoratorsTest, InheritanceThenConstants)
{
    Decorated d;
    const ElementPtr line = d.elements.at("l");
    const auto derived = boost::make_shared<tme::AttributesDerivedStyleLibraryElement>(line, d.sets->at("B"));
    const auto index = boost::make_shared<const tme::ConstsIndex>(d.consts);
    // The two decorators in turn, and the one that does both, read alike.
    const tme::ConstsResolveStyleLibraryElement chained(derived, d.consts);
    const tme::ConstsResolveStyleLibraryElement combined(line, d.sets->at("B"), index);
    for (const tme::ConstsResolveStyleLibraryElement* decorated : {&chained, &combined}) {
        const tme::ConstsResolveStyleLibraryElement& e = *decorated;
        EXPECT_EQ(e.attribute("color"), "#FF0000"); // empty own value is inherited
        EXPECT_EQ(e.attribute("only_a"), "a");      // through the parent set
        EXPECT_EQ(e.attribute("width"), "7");       // inherited value naming a constant
        EXPECT_EQ(e.attribute("text_attr"), "7");
        EXPECT_EQ(e.attribute("missing"), "");
        EXPECT_EQ(e.name(), "line");
        const auto children = e.children();
        ASSERT_TRUE(children->is_valid());
        EXPECT_EQ(children->current()->attribute("v"), "7"); // descendants resolve constants
        EXPECT_EQ(children->current()->attribute("only_a"), ""); // but inherit nothing
        EXPECT_TRUE(children->equals(e.children().get()));
        EXPECT_FALSE(children->equals(line->children().get()));
    }

    const auto plain = d.elements.at("an");
    const struct
    {
        const char* value;
        const char* read;
    } cases[] = {{"@", "@"}, {"@M", "@W"}, {"@nope", "@nope"}, {"plain", "plain"}};
    for (const auto& c : cases) {
        const std::string text = std::string("<style_library><s><x a=\"") + c.value + "\">@W</x></s></style_library>";
        const auto doc = boost::make_shared<const IO::StyleLibraryDocument>(text.data(), text.size());
        const auto cursor = IO::StyleLibraryElements(doc, doc->section("s")).cursor();
        tme::ConstsResolveStyleLibraryElement x(cursor->current(), d.consts);
        EXPECT_EQ(x.attribute("a"), c.read) << c.value;
        EXPECT_EQ(x.text(), "@W");
    }
    (void)plain;
}

TEST(DecoratorsTest, DeepDerivedChildrenInheritByTheirOwnReference)
{
    Decorated d;
    tme::DeepDerivedElementsFactory factory("animations", d.sets);
    const auto animation = factory.create(d.elements.at("an"));
    std::map<std::string, ElementPtr> children;
    for (auto cursor = animation->children(); cursor->is_valid(); cursor->next())
        children[cursor->current()->name()] = cursor->current();
    // A child naming no set inherits nothing but still decorates its own children.
    EXPECT_EQ(children.at("step")->attribute("width"), "");
    const auto inner = children.at("step")->children();
    EXPECT_EQ(inner->current()->attribute("width"), "3");
    // Below an undecorated child nothing inherits.
    EXPECT_EQ(children.at("plain")->children()->current()->attribute("width"), "");
    // Inherited values are not constant-resolved here, and the set's own name is inherited too.
    EXPECT_EQ(children.at("named")->attribute("width"), "@W");
    EXPECT_EQ(children.at("named")->attribute("name"), "B");
}

TEST(DecoratorsTest, DecoratorsOutliveTheTablesTheyWereBuiltWith)
{
    ElementPtr kept;
    {
        Decorated d;
        tme::DeepDerivedElementsFactory factory("animations", d.sets);
        kept = factory.create(d.elements.at("an"));
        kept = boost::make_shared<tme::ConstsResolveStyleLibraryElement>(kept, d.consts);
    }
    int seen = 0;
    for (auto cursor = kept->children(); cursor->is_valid(); cursor->next())
        seen += cursor->current()->attribute("width").empty() ? 0 : 1;
    EXPECT_EQ(seen, 1); // "named" still reads its set after every table went out of scope
}

} // namespace
