// The test documents are checked by an XML parser of their own (xmllint), so that what the
// reader accepts or refuses is the reader's doing and not a fault of the text it was given.
#include "tools/collada_writer/collada_writer.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <string>

namespace {

struct XmlLint
{
    bool wellFormed = false;
    std::string output; // what --xpath printed
    std::string errors;
};

// Runs xmllint over `text` (given on its standard input), with `arguments` before the "-".
XmlLint RunXmlLint(const QString& program, const std::string& text, QStringList arguments)
{
    QProcess child;
    arguments << "--nonet" << "--huge" << "-"; // --huge: the deep-nesting document passes libxml2's default depth
    child.start(program, arguments);
    EXPECT_TRUE(child.waitForStarted());
    child.write(text.data(), qint64(text.size()));
    child.closeWriteChannel();
    EXPECT_TRUE(child.waitForFinished(60000));
    XmlLint result;
    result.wellFormed = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    result.output = child.readAllStandardOutput().trimmed().toStdString();
    result.errors = child.readAllStandardError().toStdString();
    return result;
}

} // namespace

TEST(ColladaWriterXml, DocumentsAreWellFormedColladaAndDamageIsReal)
{
    const QString xmllint = QStandardPaths::findExecutable("xmllint");
    if (xmllint.isEmpty())
        GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";

    collada_writer::Document spelled = collada_writer::house();
    spelled.commentsInLists = true;
    spelled.exponentSpelling = true;
    collada_writer::Document wide = collada_writer::twoMaterialHouse();
    wide.encoding = collada_writer::Encoding::utf16be;
    collada_writer::Document marked = collada_writer::texturedFacade();
    marked.encoding = collada_writer::Encoding::utf8Bom;
    collada_writer::Document bare = collada_writer::grid(2);
    bare.writeAsset = false;
    bare.upAxis.clear();
    struct Case
    {
        const char* name;
        std::string text;
    };
    const Case documents[] = {
        {"house", collada_writer::write(collada_writer::house())},
        {"monument", collada_writer::write(collada_writer::monument())},
        {"grid", collada_writer::write(collada_writer::grid(20))},
        {"comments and exponents", collada_writer::write(spelled)},
        {"no asset", collada_writer::write(bare)},
        {"two materials", collada_writer::write(collada_writer::twoMaterialHouse())},
        {"textured facade", collada_writer::write(collada_writer::texturedFacade())},
        {"camera and light", collada_writer::write(collada_writer::houseWithCameraAndLight())},
        {"UTF-16", collada_writer::write(wide)},
        {"byte-order mark", collada_writer::write(marked)},
        {"deep nesting", collada_writer::deeplyNested(300)},
        {"huge count", collada_writer::hugeCount(1000000000000LL)},
        {"instance cycle", collada_writer::instanceCycle()},
        {"instance fan-out", collada_writer::instanceFanOut(6)},
    };
    const QStringList rootVersion{"--xpath", "string(/*[local-name()='COLLADA']/@version)"};
    for (const Case& c : documents) {
        const XmlLint lint = RunXmlLint(xmllint, c.text, rootVersion);
        EXPECT_TRUE(lint.wellFormed) << c.name << ": " << lint.errors;
        EXPECT_EQ(lint.output, "1.4.1") << c.name;
    }

    // A cut document is no longer XML.
    const std::string house = collada_writer::write(collada_writer::house());
    EXPECT_FALSE(RunXmlLint(xmllint, collada_writer::truncated(house, house.size() / 2), {"--noout"}).wellFormed);
}
