#pragma once

#include "model/XmlNode.h"

#include <QString>
#include <memory>

class QIODevice;

class TXmlArena;

// The program's XML document: a tolerant reader that turns text into a node tree and a compact writer that
// turns the tree back into text.
//
// The reader keeps the source text (FText) and lets the tree's texts and attribute values point into it instead
// of copying them, so a large document costs little more than its text; a value that holds entities is
// unescaped into the arena of the nodes and points there. Values are copied out by Text(), Value(),
// GetChildValue() and GetAttribute(). Clear() gives Root and Header their own copies before the source is
// replaced; the nodes below Root are destroyed with it.
//
// Secrets: FText is always a buffer of the parser's own (LoadText detaches a text shared with the caller), so
// SecureClear can overwrite it in place without touching the caller's string. SecureClear also overwrites and
// empties the texts and attribute values of the tree: views (into FText or the arena) and values the tree holds
// alone are overwritten in place, and those shared with another string (a value a caller copied out) are only
// released, since that string still shows them and is wiped by its own last owner.
class TXmlParser
{
public:
    TXmlParser();
    virtual ~TXmlParser();
    TXmlParser(const TXmlParser&) = delete;
    TXmlParser& operator=(const TXmlParser&) = delete;

    // The document element and the prolog; both always present, owned by the parser.
    TXmlNode* Root() const { return FRoot.get(); }
    TXmlNode* Header() const { return FHeader.get(); }

    // Removes all children of Root and of Header; keeps their names, attributes and texts.
    virtual void Clear();
    // Reads from the current position to the end, or ASize bytes when 0 < ASize < what remains, decodes them as
    // UTF-8 and parses them. The raw bytes are overwritten with zeros before they are released.
    virtual void LoadFromStream(QIODevice& AStream, qint64 ASize = 0);
    // Throws ELWException when the file cannot be opened.
    virtual void LoadFromFile(const QString& AFileName);
    // Parses AText. Pass an rvalue (std::move) for large texts: a text still shared with the caller is copied
    // so that SecureClear never writes into the caller's string.
    void LoadText(QString AText);

    // Renders the tree: the fixed prolog, CR LF, then Root with escaped values and no white space between elements.
    QString GetText() const;
    // Writes the source text last loaded (not the tree) as UTF-8 without a byte-order mark.
    virtual void SaveToStream(QIODevice& AStream) const;
    // Creates or replaces the file (atomically); throws ELWException when it cannot be written.
    virtual void SaveToFile(const QString& AFileName) const;

    // Overwrites the source text and the tree's texts and attribute values, and empties them (see above).
    void SecureClear();

private:
    struct NodeDeleter
    {
        void operator()(TXmlNode* node) const { destroyXmlNode(node); }
    };
    using NodePtr = std::unique_ptr<TXmlNode, NodeDeleter>;

    void parse();
    void parseInto(const std::shared_ptr<TXmlArena>& arena);

    QString FText;
    // The memory of the parsed Root and Header (and of all nodes below Root), or none for nodes made by hand.
    std::shared_ptr<TXmlArena> FRootArena;
    std::shared_ptr<TXmlArena> FHeaderArena;
    NodePtr FRoot;
    NodePtr FHeader;
};
