#pragma once

#include <QByteArray>
#include <QString>

class QDomDocument;
class QIODevice;

// The bounds every XML file the program reads is held to before anything is made of it, decided on the tokens
// of one stream reader (BoundedXmlReader), which reads the file decoded once in whatever encoding it declares
// (DecodedXml: a declaration that contradicts the bytes is refused):
// - no document type declaration: the entities it may declare could turn a file within the size limit into
//   gigabytes of text once expanded, and no file the program reads has one;
// - no element nested deeper than a limit: a file nested thousands of levels deep would exhaust the stack of
//   anything that walks its tree recursively and crash every later start;
// - no more nodes than a limit, and no element with more attributes than a second one: a tree costs hundreds of
//   bytes a node (a file of empty elements within the size limit made a tree of 800 MB), and the parsers compare
//   each attribute of an element with every earlier one;
// - no more bytes than a limit.
// A file that breaks one is refused like any unreadable one. Every pass is a flat stream that never recurses
// and stops at the first token that breaks a bound, before the token is used.
namespace XmlLimits {

// Far deeper than any file the program writes or ships (settings, skin, edition, rules: under ten).
constexpr int MaxDepth = 64;
// Far larger than any such file (the largest ships at a few KiB).
constexpr qint64 MaxBytes = 4 * 1024 * 1024;
// Nodes as the tree holds them: elements, text, CDATA sections, comments, instructions, the declaration, and each
// attribute twice, as the tree keeps its value in a text node of its own. The densest real files are lists of
// records, as the update rules are: a file rule of some 94 bytes (a path, an MD5 and an address) makes seven nodes,
// so that MaxBytes of them hold 312 000. Measured, the costliest tree within all bounds (those rules themselves,
// or elements alone) takes some 80 MB and a third of a second; a file of empty elements within MaxBytes once made
// a tree of 800 MB.
constexpr int MaxNodes = 320000;
// Real elements hold a handful of attributes. The reader compares each attribute of an element with every earlier
// one, so that a document costs it at most its nodes times a quarter of this bound in comparisons: some 20 million,
// a tenth of a second. 40 000 attributes in one element took it ten seconds.
constexpr int MaxAttributes = 256;

// The reasons the node bounds give, as every reader of them words them.
QString TooManyNodes();
QString TooManyAttributes();

// How a tree names elements and attributes.
enum class Names {
    // As the document spells them, a prefix part of the name, declared or not: setContent(bytes, false).
    Whole,
    // With namespaces processed, as setContent(bytes, true): tagName() and attribute() take local names, a prefix
    // stands for its declaration in scope (for no namespace when it has none), and declarations are no attributes.
    Namespaced,
};

// True when bytes is well-formed enough to stream through and stays within the bounds; otherwise false, with a
// short English reason for the run log in why.
bool Check(const QByteArray& bytes, QString* why = nullptr, int maxDepth = MaxDepth, qint64 maxBytes = MaxBytes);

// Reads a device the caller has opened for reading, from its current position to its end, refusing more than
// maxBytes before reading them, and gives the text that Check() read, for the caller's own stream reader to read
// (QXmlStreamReader::addData(QString), which reads it as it stands); false with the reason in why when it cannot be
// read, is too large or fails Check(). A caller that must tell a file it cannot read from a damaged one asks the
// device for its error.
bool ReadDevice(QIODevice& device, QString* text, QString* why = nullptr, int maxDepth = MaxDepth,
                qint64 maxBytes = MaxBytes);

// Builds the DOM tree of bytes in the same pass that holds them to the bounds, so that the tree is made of the
// very tokens checked, decoded once (see XmlTreeBuilder for the tree). False, with the reason in why and document
// untouched, when Check() would refuse bytes.
bool ParseDocument(const QByteArray& bytes, QDomDocument* document, QString* why = nullptr, Names names = Names::Whole);

// Reads a whole file and parses it as ParseDocument does, refusing a file larger than MaxBytes before reading it.
bool ReadDocument(const QString& path, QDomDocument* document, QString* why = nullptr, Names names = Names::Whole);

// As ReadDocument, from a device as ReadDevice reads it.
bool ReadDeviceDocument(QIODevice& device, QDomDocument* document, QString* why = nullptr, Names names = Names::Whole);

} // namespace XmlLimits
