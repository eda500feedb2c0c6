/*
 * Exercises the node tree: how children and attributes belong to their lists, how lookup by name
 * behaves, and how long child lists and very deep trees are handled. The expectations are that
 * lookups ignore ASCII case and return the first match among direct children only. They must also
 * stay in step with appends, renames and clears. Indexed access outside a list throws
 * std::out_of_range.
 */
#include "model/XmlNode.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(XmlNodeTest, AddChildSetsNameAndParentAndListOwnership)
{
    TXmlNode root;
    EXPECT_EQ(root.Parent(), nullptr);
    EXPECT_EQ(root.Collection(), nullptr);
    EXPECT_FALSE(root.HasChildNodes());

    TXmlNode* child = root.AddChild(QStringLiteral("Entry"));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->NodeName(), QStringLiteral("Entry"));
    EXPECT_EQ(child->Parent(), &root);
    EXPECT_EQ(child->Collection(), &root.ChildNodes());
    EXPECT_TRUE(root.HasChildNodes());

    // A node added through the list itself has no parent link.
    TXmlNode* listed = root.ChildNodes().Add();
    EXPECT_EQ(listed->Parent(), nullptr);
    EXPECT_TRUE(listed->NodeName().isEmpty());
    EXPECT_EQ(root.ChildNodes().Count(), 2);
    EXPECT_EQ(root.ChildNodes()[1], listed);
    EXPECT_THROW(root.ChildNodes().GetItem(2), std::out_of_range);
    EXPECT_THROW(root.ChildNodes().GetItem(-1), std::out_of_range);
}

TEST(XmlNodeTest, ChildLookupIsCaseInsensitiveFirstMatchAndDirectChildrenOnly)
{
    TXmlNode root;
    TXmlNode* first = root.AddChild(QStringLiteral("Item"));
    first->SetText(QStringLiteral("one"));
    first->AddChild(QStringLiteral("deep"))->SetText(QStringLiteral("hidden"));
    root.AddChild(QStringLiteral("ITEM"))->SetText(QStringLiteral("two"));

    // The earlier 'Item' wins over the later 'ITEM' through each of the three lookup calls.
    EXPECT_EQ(root.Find(u"item"), first);
    EXPECT_EQ(root.GetChildNode(u"iTeM"), first);
    EXPECT_EQ(root.ChildNodes().Find(u"ITEM"), first);
    EXPECT_EQ(root.GetChildValue(u"item"), QStringLiteral("one"));
    // 'deep' is a grandchild, so lookup does not reach it, and the value of a child that is not
    // found is an empty string.
    EXPECT_EQ(root.Find(u"deep"), nullptr);
    EXPECT_EQ(root.GetChildValue(u"deep"), QString());
    EXPECT_EQ(root.GetChildValue(u"missing"), QString());
    // Names are compared whole; a prefix does not match.
    EXPECT_EQ(root.Find(u"ite"), nullptr);
}

TEST(XmlNodeTest, SetAttributeUpdatesInPlaceAndTakesTheNewName)
{
    TXmlNode node;
    EXPECT_EQ(node.SetAttribute(QStringLiteral("Name"), QStringLiteral("a")), &node);
    node.SetAttr(QStringLiteral("type"), QStringLiteral("text"));
    // Setting an attribute whose name differs only in case replaces it in place, still at index 0
    // ahead of 'type', and takes the spelling given last.
    node.SetAttribute(QStringLiteral("NAME"), QStringLiteral("b"));

    ASSERT_EQ(node.Attributes().Count(), 2);
    EXPECT_EQ(node.Attributes()[0]->Name(), QStringLiteral("NAME"));
    EXPECT_EQ(node.Attributes()[0]->Value(), QStringLiteral("b"));
    EXPECT_EQ(node.Attributes()[1]->Name(), QStringLiteral("type"));
    EXPECT_TRUE(node.HasAttribute(u"name"));
    EXPECT_TRUE(node.HasAttribute(u"Type"));
    EXPECT_FALSE(node.HasAttribute(u"value"));
    EXPECT_EQ(node.GetAttribute(u"TYPE"), QStringLiteral("text"));
    EXPECT_EQ(node.GetAttribute(u"value"), QString());
}

TEST(XmlNodeTest, AttributeListIndexedAccess)
{
    TXmlAttributeList list;
    TXmlAttribute* a = list.Add();
    EXPECT_EQ(a->Collection(), &list);
    EXPECT_TRUE(a->Name().isEmpty());
    a->SetName(QStringLiteral("x"));
    a->SetValue(QStringLiteral("1"));

    TXmlAttribute source;
    source.SetName(QStringLiteral("y"));
    source.SetValue(QStringLiteral("2"));
    // SetItem copies name and value into the item already at index 0; the list keeps the same
    // pointer there.
    list.SetItem(0, source);
    EXPECT_EQ(list.GetItem(0), a);
    EXPECT_EQ(a->Name(), QStringLiteral("y"));
    EXPECT_EQ(a->Value(), QStringLiteral("2"));
    EXPECT_EQ(list.Find(u"Y"), a);
    EXPECT_EQ(list.Find(u"x"), nullptr);
    EXPECT_THROW(list.GetItem(1), std::out_of_range);
    EXPECT_THROW(list.SetItem(-1, source), std::out_of_range);
}

// The name index of long lists must give exactly what a plain first-match scan gives, also after the list grows
// and after nodes are renamed.
TEST(XmlNodeTest, LongListLookupMatchesPlainScan)
{
    const QString names[] = {QStringLiteral("field"), QStringLiteral("Field"),  QStringLiteral("url"),
                             QStringLiteral("URLS"),  QStringLiteral("tan"),    QStringLiteral("x"),
                             QStringLiteral(""),      QStringLiteral("\u00c4"), QStringLiteral("item")};
    QRandomGenerator random(42);
    TXmlNode root;
    // The reference folds only ASCII A to Z, so for the non-ASCII name the upper- and lower-case
    // queries must find exactly what this plain comparison finds, and no more.
    auto fold = [](QString text) {
        for (QChar& c : text)
            if (c >= u'A' && c <= u'Z')
                c = QChar(c.unicode() + 32);
        return text;
    };
    auto reference = [&](const QString& name) -> TXmlNode* {
        for (TXmlNode* node : root.ChildNodes())
            if (fold(node->NodeName()) == fold(name))
                return node;
        return nullptr;
    };
    auto check = [&] {
        for (const QString& name : names)
            for (const QString& query : {name, name.toUpper(), name.toLower()})
                EXPECT_EQ(root.Find(query), reference(query)) << query.toStdString();
        EXPECT_EQ(root.Find(u"absent"), nullptr);
    };
    for (int i = 0; i < 200; ++i)
        root.AddChild(names[random.bounded(int(std::size(names)) - 1)]); // "item" not yet present
    check();
    root.AddChild(QStringLiteral("ITEM"));
    root.AddChild(QStringLiteral("item"));
    check();
    // Both added names match 'item'; 'ITEM' was added first, so it is the answer.
    EXPECT_EQ(root.Find(u"item")->NodeName(), QStringLiteral("ITEM"));
    // Renaming an earlier node makes it the first match.
    root.ChildNodes()[3]->SetNodeName(QStringLiteral("Item"));
    check();
    EXPECT_EQ(root.Find(u"item"), root.ChildNodes()[3]);
    root.ChildNodes()[3]->SetNodeName(QStringLiteral("other"));
    EXPECT_EQ(root.Find(u"item")->NodeName(), QStringLiteral("ITEM"));
    // Clear must empty the lookup as well, and a later AddChild must be found again.
    root.ChildNodes().Clear();
    EXPECT_EQ(root.Find(u"item"), nullptr);
    root.AddChild(QStringLiteral("item"));
    EXPECT_NE(root.Find(u"item"), nullptr);
}

TEST(XmlNodeTest, DeepTreeIsDestroyedWithoutRecursion)
{
    auto root = std::make_unique<TXmlNode>();
    TXmlNode* node = root.get();
    // 300000 levels, each the only child of the one above.
    for (int i = 0; i < 300000; ++i)
        node = node->AddChild(QStringLiteral("n"));
    node->SetText(QStringLiteral("bottom"));
    root.reset(); // would overflow the stack if each node destroyed its children recursively
    SUCCEED();
}

} // namespace
