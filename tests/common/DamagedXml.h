#pragma once

// Damaged forms of a well-formed XML file, as a crash, a full disk, a wrong copy or a hostile hand leave
// them. Each reader's test makes them from its own valid file, so that everything the reader wants stands
// in the file before the damage: a reader that streams must still refuse the whole file.

#include "app/XmlLimits.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QtTest>

namespace DamagedXml {

enum class Damage { Truncated, Binary, Deep, JustTooDeep, Large, DocumentType, ManyNodes, ManyAttributes };

// The 8000 levels that crashed every start of the program when its settings file held them.
constexpr int kDeepLevels = 8000;
constexpr int kLargeBytes = 5 * 1024 * 1024;

inline QByteArray Nested(int levels) {
    return QByteArray("<d>").repeated(levels) + QByteArray("</d>").repeated(levels);
}

// valid with a document type that declares one entity of 4000 characters, used uses times one level below the
// root: 50 000 uses make a file of 154 KB that a parser expanding entities reads as 200 million characters.
inline QByteArray WithEntity(const QByteArray& valid, int uses) {
    const int rootEnd = valid.lastIndexOf("</");
    const QByteArray body =
        valid.left(rootEnd) + "<Pad>" + QByteArray("&e;").repeated(uses) + "</Pad>" + valid.mid(rootEnd);
    const int prologEnd = valid.startsWith("<?xml") ? valid.indexOf("?>") + 2 : 0;
    const QRegularExpressionMatch root =
        QRegularExpression("<([A-Za-z_][^\\s/>]*)").match(QString::fromLatin1(valid), prologEnd);
    return body.left(prologEnd) + "<!DOCTYPE " + root.captured(1).toUtf8() + " [<!ENTITY e \"" + QByteArray(4000, 'e') +
           "\">]>" + body.mid(prologEnd);
}

// An element with count attributes, each value value: "<a a0=\"\" a1=\"\" .../>", at most 9 bytes an attribute
// while the count stays below 1.6 million.
inline QByteArray WithAttributes(int count, const QByteArray& value = QByteArray()) {
    QByteArray element("<a");
    for (int i = 0; i < count; ++i)
        element += " a" + QByteArray::number(i, 36) + "=\"" + value + "\"";
    return element + "/>";
}

// A document of exactly XmlLimits::MaxNodes nodes: head, then unit (unitNodes nodes) as often as fits, then as many
// empty elements as it takes, then tail; frameNodes are the nodes of head and tail.
inline QByteArray AtNodeLimit(const QByteArray& head, int frameNodes, const QByteArray& unit, int unitNodes,
                              const QByteArray& tail) {
    const int room = XmlLimits::MaxNodes - frameNodes;
    return head + unit.repeated(room / unitNodes) + QByteArray("<e/>").repeated(room % unitNodes) + tail;
}

// valid must end with its root's end tag (trailing blanks allowed); the nesting and the padding go just
// before it, one level below the root.
inline QByteArray Apply(const QByteArray& valid, Damage damage) {
    const int rootEnd = valid.lastIndexOf("</");
    const auto insert = [&](const QByteArray& inner) { return valid.left(rootEnd) + inner + valid.mid(rootEnd); };
    switch (damage) {
    case Damage::Truncated:
        return valid.left(valid.size() / 2);
    case Damage::Binary: {
        QByteArray bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
        for (int i = 0; i < 4096; ++i)
            bytes += char((i * 37 + 11) & 0xff);
        return bytes;
    }
    case Damage::Deep:
        return insert(Nested(kDeepLevels));
    case Damage::JustTooDeep:
        // With the root, one level more than any reader takes.
        return insert(Nested(XmlLimits::MaxDepth));
    case Damage::Large:
        return insert("<Pad>" + QByteArray(kLargeBytes, 'x') + "</Pad>");
    case Damage::DocumentType:
        return WithEntity(valid, 1000);
    case Damage::ManyNodes:
        // Empty elements between text, as many as fit within the size limit: a tree of 1.7 million nodes.
        return insert(QByteArray("x<a/>").repeated(int(XmlLimits::MaxBytes - valid.size()) / 5));
    case Damage::ManyAttributes:
        // As many attributes of one element as fit: the reader compares each with every earlier one.
        return insert(WithAttributes(int(XmlLimits::MaxBytes - valid.size() - 4) / 9));
    }
    return valid;
}

// Every damage with the name of its table row.
inline QList<QPair<const char*, Damage>> All() {
    return {{"truncated", Damage::Truncated},
            {"binary", Damage::Binary},
            {"8000 levels deep", Damage::Deep},
            {"one level too deep", Damage::JustTooDeep},
            {"5 MiB", Damage::Large},
            {"a document type whose entity grows the file 300 times", Damage::DocumentType},
            {"empty elements filling 4 MiB", Damage::ManyNodes},
            {"attributes of one element filling 4 MiB", Damage::ManyAttributes}};
}

// The rows of a reader's table: one per damage, in the column "damage".
inline void AddRows() {
    QTest::addColumn<int>("damage");
    for (const auto& row : All())
        QTest::newRow(row.first) << int(row.second);
}

} // namespace DamagedXml
