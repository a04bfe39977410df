#pragma once

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

class QDomDocument;
class QIODevice;

// The bounds every XML file the program reads is held to before anything is made of it, decided on the tokens
// of one stream reader, after it has decoded the file in whatever encoding the file declares:
// - no document type declaration: the entities it may declare could turn a file within the size limit into
//   gigabytes of text once expanded, and no file the program reads has one;
// - no element nested deeper than a limit: a file nested thousands of levels deep would exhaust the stack of
//   anything that walks its tree recursively and crash every later start;
// - no more bytes than a limit.
// A file that breaks one is refused like any unreadable one. Every pass is a flat stream that never recurses
// and stops at the first token that breaks a bound, before the token is used.
namespace XmlLimits {

// Far deeper than any file the program writes or ships (settings, skin, edition, rules: under ten).
constexpr int MaxDepth = 64;
// Far larger than any such file (the largest ships at a few KiB).
constexpr qint64 MaxBytes = 4 * 1024 * 1024;

// reader.readNext(), held to the bounds: a document type declaration, or an element more than maxDepth levels
// deep, stops the reader with an error of its own (QXmlStreamReader::CustomError, the reason as its text)
// instead of being handed on. depth counts the elements open so far; it starts at 0.
QXmlStreamReader::TokenType ReadNext(QXmlStreamReader& reader, int* depth, int maxDepth = MaxDepth);

// True when bytes is well-formed enough to stream through and stays within the bounds; otherwise false, with a
// short English reason for the run log in why.
bool Check(const QByteArray& bytes, QString* why = nullptr, int maxDepth = MaxDepth, qint64 maxBytes = MaxBytes);

// Reads a device the caller has opened for reading, from its current position to its end, for parsing, refusing
// more than maxBytes before reading them; false with the reason in why when it cannot be read, is too large or
// fails Check(). A caller that must tell a file it cannot read from a damaged one asks the device for its error.
bool ReadDevice(QIODevice& device, QByteArray* bytes, QString* why = nullptr, int maxDepth = MaxDepth,
                qint64 maxBytes = MaxBytes);

// Builds the DOM tree of bytes in the same pass that holds them to the bounds, so that the tree is made of the
// very tokens checked, decoded once. The tree is the one QDomDocument::setContent(bytes, false) gives a file
// the program writes or ships: no namespace processing, text that is nothing but white space left out. False,
// with the reason in why and document untouched, when Check() would refuse bytes.
bool ParseDocument(const QByteArray& bytes, QDomDocument* document, QString* why = nullptr);

// Reads a whole file and parses it as ParseDocument does, refusing a file larger than MaxBytes before reading it.
bool ReadDocument(const QString& path, QDomDocument* document, QString* why = nullptr);

// As ReadDocument, from a device as ReadDevice reads it.
bool ReadDeviceDocument(QIODevice& device, QDomDocument* document, QString* why = nullptr);

} // namespace XmlLimits
