#pragma once

#include <QByteArray>
#include <QString>

class QTextCodec;

// A document's bytes decoded once into the text every pass over it reads: the bounds' look-over and the stream
// reader that builds the tree take this one string, so neither can see another document than the other.
//
// The text is what the stream reader makes of the bytes itself: it starts in the encoding the first four bytes
// show (a byte-order mark, or the zero bytes of UTF-16 and UTF-32 around "<", else UTF-8), and once it has read
// the XML declaration it reads on in the encoding the declaration names. A declaration that contradicts the bytes
// is refused (XML 1.0, Appendix F): a UTF-16 or UTF-32 name on bytes in another encoding, bytes in UTF-16 or
// UTF-32 declared as anything else (or in the other byte order), a UTF-8 byte-order mark with another encoding.
// Read on, such a file is a different document from every other position a reader may start at.
class DecodedXml {
public:
    explicit DecodedXml(const QByteArray& bytes);

    const QString& Text() const { return m_text; }
    // Why the bytes are refused; empty when they are not. A name the reader knows no codec for is left to the
    // reader, which refuses it in its own words.
    const QString& Fault() const { return m_fault; }

private:
    // The text in the encoding the reader reads the bytes in, or the fault that keeps them from being read.
    void DecodeAsDeclared(const QByteArray& bytes);
    // Refuses the bytes unless they were valid in codec.
    void Refuse(bool valid, const QTextCodec* codec);

    QString m_text;
    QString m_fault;
};
