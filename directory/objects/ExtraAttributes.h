#pragma once

#include "data/extra/field_extra.h"

#include <QList>
#include <QPair>
#include <QString>

#include <boost/shared_ptr.hpp>

#include <string>

namespace Directory {

// One category of a filial's extra attributes: the third-level rubric it belongs to
// (System::IActiveObject::UnknownId when none) and its lines as HTML text (the int is always 0).
struct ExtraAttributesCategory
{
    int rubricId = 0;
    QList<QPair<QString, int>> lines;
};

// The lines of a filial's "extra" text against the field descriptions, one category each in the
// descriptions' order: a valued attribute gives its format with the value in place of %1 (no
// line without a format), an attribute without value its name (no line without a name). Names,
// formats and values are HTML-escaped. The rubric keys are looked up in the primary-key index of
// "rub3" through the calling thread's query cache. Empty without descriptions; throws the
// attribute reader's unicore::exception for a malformed text.
QList<ExtraAttributesCategory> MakeExtraAttributeLines(const boost::shared_ptr<VortData::Extra::field_extra>& fields,
                                                       const std::string& text);

// A filial's extra attributes, read on first use through the directory services.
struct ExtraAttributesList
{
    explicit ExtraAttributesList(int id) : id(id) {}
    void Load();
    const int id;
    QList<ExtraAttributesCategory> items;
};

} // namespace Directory
