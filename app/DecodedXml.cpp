#include "DecodedXml.h"

#include <QTextCodec>
#include <QXmlStreamReader>

#include <memory>

namespace {

constexpr int kUtf8 = 106;

// The codec the stream reader starts with, chosen by the first four bytes as it chooses it.
int FirstMib(const QByteArray& bytes) {
    const auto at = [&bytes](int i) { return uchar(bytes.at(i)); };
    if ((at(0) == 0 && at(1) == 0 && at(2) == 0xfe && at(3) == 0xff) ||
        (at(0) == 0xff && at(1) == 0xfe && at(2) == 0 && at(3) == 0))
        return 1017; // UTF-32 after its byte-order mark
    if (at(0) == '<' && at(1) == 0 && at(2) == 0 && at(3) == 0)
        return 1019; // UTF-32LE
    if (at(0) == 0 && at(1) == 0 && at(2) == 0 && at(3) == '<')
        return 1018; // UTF-32BE
    if ((at(0) == 0xfe && at(1) == 0xff) || (at(0) == 0xff && at(1) == 0xfe))
        return 1015; // UTF-16 after its byte-order mark
    if (at(0) == '<' && at(1) == 0)
        return 1014; // UTF-16LE
    if (at(0) == 0 && at(1) == '<')
        return 1013; // UTF-16BE
    return kUtf8;
}

// The bits of a code unit: 16 for UTF-16, 32 for UTF-32, 8 for every encoding that writes the declaration's
// characters a byte each.
int UnitBits(int mib) {
    if (mib >= 1013 && mib <= 1015)
        return 16;
    if (mib >= 1017 && mib <= 1019)
        return 32;
    return 8;
}

// 'B' or 'L' for an encoding of a fixed byte order, 0 for one that takes it from its byte-order mark.
char Order(int mib) {
    switch (mib) {
    case 1013:
    case 1018:
        return 'B';
    case 1014:
    case 1019:
        return 'L';
    default:
        return 0;
    }
}

// The byte order the bytes of a UTF-16 or UTF-32 document are in, by their byte-order mark or their first "<".
char BytesOrder(const QByteArray& bytes, int firstMib) {
    if (Order(firstMib))
        return Order(firstMib);
    return uchar(bytes.at(0)) == 0xff ? 'L' : 'B';
}

// The text of bytes in codec, as the reader decodes it: a byte-order mark is taken off, not read as a character.
// False in *valid when some bytes are not in codec, which the reader refuses, where a decoder writes a
// replacement character that a reader of the text could not tell from one the file holds.
QString Decode(const QByteArray& bytes, QTextCodec* codec, bool* valid) {
    const std::unique_ptr<QTextDecoder> decoder(codec->makeDecoder());
    const QString text = decoder->toUnicode(bytes);
    *valid = !decoder->hasFailure();
    return text;
}

// The encoding the XML declaration names, as the stream reader reads it; empty without one. The reader is given the
// bytes a piece at a time, as it decodes all it is given at once: the declaration stands at the start, and the rest
// is decoded once, below.
QString DeclaredEncoding(const QByteArray& bytes) {
    constexpr int kPiece = 4096;
    QXmlStreamReader declaration;
    declaration.setNamespaceProcessing(false);
    for (int at = 0; at < bytes.size(); at += kPiece) {
        declaration.addData(bytes.mid(at, kPiece));
        const QXmlStreamReader::TokenType token = declaration.readNext();
        if (declaration.error() == QXmlStreamReader::PrematureEndOfDocumentError)
            continue;
        if (token != QXmlStreamReader::StartDocument || declaration.hasError())
            return QString();
        return declaration.documentEncoding().toString();
    }
    return QString();
}

bool HasLoneSurrogate(const QString& text) {
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return true;
    }
    return false;
}

} // namespace

DecodedXml::DecodedXml(const QByteArray& bytes) {
    // Fewer bytes make no document: the reader finds its premature end in any decoding.
    if (bytes.size() < 4) {
        m_text = QString::fromUtf8(bytes);
        return;
    }
    DecodeAsDeclared(bytes);
    if (!m_fault.isEmpty()) {
        m_text.clear();
        return;
    }
    // The reader would skip one more byte-order mark where the text begins (below), where it is a character
    // before the document for a reader of the bytes.
    if (m_text.startsWith(QChar(QChar::ByteOrderMark))) {
        m_fault = QStringLiteral("not well-formed XML (a second byte-order mark)");
        m_text.clear();
        return;
    }
    // A UTF-32 value past the last character decodes to half a surrogate pair, which no character is: a reader of
    // the text would take it as UTF-8 and read "?" where a reader of the bytes reads the half.
    if (HasLoneSurrogate(m_text)) {
        m_fault = QStringLiteral("not well-formed XML (half a surrogate pair, which is no character)");
        m_text.clear();
    }
}

void DecodedXml::DecodeAsDeclared(const QByteArray& bytes) {
    const int firstMib = FirstMib(bytes);
    QTextCodec* first = QTextCodec::codecForMib(firstMib);
    bool valid = true;
    m_text = Decode(bytes, first, &valid);
    const QString name = DeclaredEncoding(bytes);
    QTextCodec* declared = name.isEmpty() ? nullptr : QTextCodec::codecForName(name.toLatin1());
    if (!declared || declared == first)
        return Refuse(valid, first);

    const int declaredMib = declared->mibEnum();
    const bool contradicts = [&] {
        if (UnitBits(firstMib) != UnitBits(declaredMib))
            return true;
        if (UnitBits(firstMib) > 8)
            return Order(declaredMib) && Order(declaredMib) != BytesOrder(bytes, firstMib);
        // A UTF-8 byte-order mark says UTF-8.
        return bytes.startsWith("\xef\xbb\xbf");
    }();
    if (contradicts) {
        m_fault = QStringLiteral("declares the encoding %1, which its bytes are not in")
                      .arg(QString::fromLatin1(declared->name()));
        return;
    }
    // Two names for one form of UTF-16 or UTF-32: the bytes' own decoding stands.
    if (UnitBits(firstMib) > 8)
        return Refuse(valid, first);
    // The declaration is read a character a byte, in ASCII; the reader reads on from its end in the encoding it
    // names, and so does everything else.
    const int end = m_text.indexOf(QLatin1String("?>")) + 2;
    m_text = m_text.left(end) + Decode(bytes.mid(end), declared, &valid);
    Refuse(valid, declared);
}

void DecodedXml::Refuse(bool valid, const QTextCodec* codec) {
    if (!valid)
        m_fault = QStringLiteral("not well-formed XML (bytes that are not %1)").arg(QString::fromLatin1(codec->name()));
}
