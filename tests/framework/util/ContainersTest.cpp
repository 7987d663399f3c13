/*
 * Tests the object lists, string-keyed object maps, method lists, integer list and stacks of the
 * container unit. Ownership is observed through items that write their name to a log when
 * destroyed, and change announcements through a list subclass that records its hooks. Comparing
 * whole logs fixes both which objects are freed and in what order. Other tests pin down returned
 * positions, the handling of duplicates, and the exceptions for bad indexes, empty stacks and
 * finished iterators.
 */
#include "util/ycContnrs.h"
#include "util/ycObjectList.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// An item that records its own destruction, so tests see what a list frees.
struct Tracked
{
    Tracked(QStringList &log, QString name) : log(log), name(std::move(name)) {}
    virtual ~Tracked() { log.append(name); }
    // Held by reference, so the log has to be declared before the lists and objects that write to
    // it.
    QStringList &log;
    QString name;
};

// Makes the protected hooks visible as one ordered list of events and supplies the copying that
// the plain list lacks.
class TrackedList : public TycObjectListEx<Tracked>
{
public:
    using TycObjectListEx::TycObjectListEx;
    QStringList events;

    // The apostrophe tells a copy from its source, and both report to the same log.
    Tracked *CloneItem(int index) const override
    {
        return new Tracked(GetItem(index)->log, GetItem(index)->name + "'");
    }

protected:
    void ItemDeleting(Tracked *object) override
    {
        // Still in the list while its deletion is announced.
        events.append("deleting " + object->name + " at " + QString::number(IndexOf(object)));
    }
    void Changed() override { events.append("changed"); }
};

TEST(ObjectList, OwningListFreesWhatItDropsAndPlainListFreesNothing)
{
    QStringList log;
    {
        TycObjectList<Tracked> owning;
        auto *a = new Tracked(log, "a");
        owning.Add(a);
        owning.Add(new Tracked(log, "b"));
        owning.Add(new Tracked(log, "c"));
        // Freeing the old item without comparing pointers would leave the list holding a destroyed
        // object.
        owning.SetItem(1, owning.GetItem(1)); // the same object: kept
        EXPECT_TRUE(log.isEmpty());
        owning.SetItem(1, new Tracked(log, "b2"));
        EXPECT_EQ(log, QStringList{"b"});
        // Remove returns the position the item had. By the second call the object is destroyed, so
        // the pointer serves as an address to compare and must not be followed.
        EXPECT_EQ(owning.Remove(a), 0);
        EXPECT_EQ(owning.Remove(a), -1);
        // The list holds b2 and c here; the swap makes the order in which the destructor frees
        // them, c then b2, differ from the order of adding.
        owning.Exchange(0, 1);
        EXPECT_EQ(owning.GetItem(0)->name, "c");
        EXPECT_EQ(owning.Last()->name, "b2");
        EXPECT_EQ(log, (QStringList{"b", "a"}));
    }
    EXPECT_EQ(log, (QStringList{"b", "a", "c", "b2"}));

    log.clear();
    // A stack object held twice: a list that freed it by mistake would show up in the log.
    Tracked x(log, "x");
    {
        TycObjectList<Tracked> plain(false);
        plain.Add(&x);
        plain.Add(&x);
        plain.Delete(0);
        plain.Clear();
    }
    EXPECT_TRUE(log.isEmpty());
}

TEST(ObjectList, BadIndexesRaiseListErrors)
{
    // An empty list has no valid index, so even swapping position 0 with itself must raise.
    TycObjectList<Tracked> list;
    EXPECT_THROW(list.GetItem(0), EListError);
    EXPECT_THROW(list.Last(), EListError);
    EXPECT_THROW(list.Delete(-1), EListError);
    EXPECT_THROW(list.Exchange(0, 0), EListError);
    TIntegerList integers;
    EXPECT_THROW(integers.GetItem(0), EListError);
}

TEST(ObjectList, AssignCopiesThroughCloneItemForOwningLists)
{
    QStringList log;
    TrackedList source;
    source.Add(new Tracked(log, "a"));
    source.Add(new Tracked(log, "b"));
    TrackedList target;
    target.Add(new Tracked(log, "old"));
    // The old content is freed and each source item is cloned, so the two owning lists never share
    // an object.
    target.Assign(source);
    ASSERT_EQ(target.GetCount(), 2);
    EXPECT_EQ(target.GetItem(0)->name, "a'");
    EXPECT_NE(target.GetItem(0), source.GetItem(0));
    EXPECT_EQ(log, QStringList{"old"});

    target.Assign(target); // assigning a list to itself keeps it
    EXPECT_EQ(target.GetCount(), 2);

    TycObjectList<Tracked> plain(false);
    // Two lists that own nothing can be assigned even though the class has no way of cloning.
    plain.Assign(TycObjectList<Tracked>(false));
    try {
        // The source owns its items and the target does not, so copying pointers would leave the
        // ownership unclear.
        plain.Assign(source);
        FAIL() << "lists of different ownership were assigned";
    } catch (const EAssertionFailed &e) {
        // Only the text before the line number is compared, so edits to the list unit do not break
        // the test.
        EXPECT_TRUE(e.Message().startsWith("Assertion failure (ycObjectList, line ")) << e.what();
    }
    // The base list cannot copy items.
    TycObjectList<Tracked> owning;
    owning.Add(new Tracked(log, "z"));
    TycObjectList<Tracked> other;
    EXPECT_THROW(other.Assign(owning), EAssertionFailed);
    EXPECT_THROW(owning.NewItem(), EAssertionFailed);
}

TEST(ObjectListEx, ChangesAreAnnouncedAndMarkTheListModified)
{
    QStringList log;
    TrackedList list;
    auto *a = new Tracked(log, "a");
    list.Add(a);
    list.Add(new Tracked(log, "b"));
    EXPECT_TRUE(list.IsModified());
    // Cleared so that what follows shows the effect of the next calls and not of the two adds.
    list.SetModified(false);
    list.events.clear();

    list.SetItem(0, a); // the same object changes nothing
    EXPECT_FALSE(list.IsModified());
    EXPECT_TRUE(list.events.isEmpty());

    // After the swap a stands at 1, which both the result of Remove and the deletion event
    // confirm. The swap announces one change, and the removal announces the deletion first and the
    // change afterwards.
    list.Exchange(0, 1);
    EXPECT_EQ(list.Remove(a), 1);
    EXPECT_TRUE(list.IsModified());
    EXPECT_EQ(list.events, (QStringList{"changed", "deleting a at 1", "changed"}));

    list.Add(new Tracked(log, "c"));
    list.events.clear();
    list.Clear();
    // Clear works from the end to the front, so the announced indexes stay valid, and it reports a
    // change for each item. The destructor of the plain owning list, tested above, frees from the
    // front.
    EXPECT_EQ(list.events, (QStringList{"deleting c at 1", "changed", "deleting b at 0", "changed"}));
    EXPECT_EQ(log, (QStringList{"a", "c", "b"}));
}

TEST(ObjectList, InterfacedListAnswersTheInterfacesItServes)
{
    struct ICounter
    {
        virtual ~ICounter() = default;
        virtual int Count() const = 0;
    };
    // Not among the bases of CounterList, so asking for it has to give null rather than a wrongly
    // cast pointer.
    struct ICloser
    {
        virtual ~ICloser() = default;
    };
    struct CounterList : TNoRefInterfacedObjectList<Tracked>, ICounter
    {
        int Count() const override { return GetCount(); }
    };
    CounterList list;
    ASSERT_NE(list.QueryInterface<ICounter>(), nullptr);
    EXPECT_EQ(list.QueryInterface<ICounter>()->Count(), 0);
    EXPECT_EQ(list.QueryInterface<ICloser>(), nullptr);
}

// ---------------------------------------------------------------------------

TEST(StrObjMap, OwningMapFreesReplacedObjectsButNotTheSameObjectAgain)
{
    QStringList log;
    {
        TycHashStrObjMap<Tracked> map(true, true);
        auto *first = new Tracked(log, "first");
        map.PutObject("k", first);
        // The map owns the object already; freeing the replaced value here would destroy the one
        // being stored.
        map.PutObject("k", first);
        EXPECT_EQ(map.GetCount(), 1);
        EXPECT_TRUE(log.isEmpty());
        // AddObject on a key in use replaces as PutObject does: the count stays at one and the
        // first object is freed.
        map.AddObject("k", new Tracked(log, "second"));
        EXPECT_EQ(log, QStringList{"first"});
        EXPECT_EQ(map.GetObject("k")->name, "second");
        map.PutObject("other", new Tracked(log, "other"));
        map.Remove("k");
        // Removing a key that is gone is allowed and frees nothing more.
        map.Remove("k");
        EXPECT_EQ(log, (QStringList{"first", "second"}));
        EXPECT_FALSE(map.Exists("k"));
        EXPECT_EQ(map.GetObject("k"), nullptr);
    }
    EXPECT_EQ(log, (QStringList{"first", "second", "other"}));

    log.clear();
    // The map holds this object under two keys without owning it, so neither Remove nor Clear may
    // touch it.
    Tracked kept(log, "kept");
    {
        TycHashStrObjMap<Tracked> plain(false);
        plain.PutObject("a", &kept);
        plain.PutObject("b", &kept);
        plain.Remove("a");
        plain.Clear();
    }
    EXPECT_TRUE(log.isEmpty());
}

TEST(StrObjMap, LetterCaseOfKeysFollowsTheMapsSetting)
{
    QStringList log;
    // The second argument is the case setting; false makes spellings of a key equal.
    TycHashStrObjMap<Tracked> insensitive(false, false);
    Tracked a(log, "a"), b(log, "b");
    insensitive.PutObject(QStringLiteral("Ärger"), &a);
    // The umlaut shows that case folding reaches beyond ASCII. The new object replaces the old
    // one, but the key keeps its first spelling, as the iterator check below confirms.
    insensitive.PutObject(QStringLiteral("ÄRGER"), &b);
    insensitive.PutObject(QStringLiteral("KEY"), &a);
    insensitive.PutObject(QStringLiteral("key"), &b);
    EXPECT_EQ(insensitive.GetCount(), 2);
    EXPECT_EQ(insensitive.GetObject(QStringLiteral("Key")), &b);
    EXPECT_EQ(insensitive.GetIterator()->CurrentKey(), QStringLiteral("Ärger"));

    TycHashStrObjMap<Tracked> sensitive(false, true);
    sensitive.PutObject("KEY", &a);
    sensitive.PutObject("key", &b);
    EXPECT_EQ(sensitive.GetCount(), 2);
    EXPECT_EQ(sensitive.GetObject("KEY"), &a);
    EXPECT_FALSE(sensitive.Exists("Key"));
}

TEST(StrObjMap, IteratorWalksInInsertionOrderAndAssertsWhenDone)
{
    QStringList log;
    Tracked a(log, "a"), b(log, "b"), c(log, "c"), d(log, "d");
    auto map = std::make_unique<TycHashStrObjMap<Tracked>>(false);
    map->PutObject("z", &a);
    map->PutObject("m", &b);
    map->PutObject("a", &c);
    // Removing m from z, m, a moves a from position 1 to 0-based position 1 of the shorter list,
    // and b is then added behind it. Lookups by key must follow these shifts, which the check on b
    // covers after the walk.
    map->Remove("m"); // later positions move up
    map->PutObject("b", &d);
    map->PutObject("z", &b); // replacing keeps the position

    QStringList walked;
    auto it = map->GetIterator();
    for (; !it->IsDone(); it->Next())
        walked.append(it->CurrentKey() + "=" + it->CurrentObject()->name);
    EXPECT_EQ(walked, (QStringList{"z=b", "a=c", "b=d"}));
    EXPECT_EQ(map->GetObject("b"), &d);
    try {
        it->CurrentKey();
        FAIL() << "a finished iterator was read";
    } catch (const EAssertionFailed &e) {
        EXPECT_TRUE(e.Message().startsWith("Assertion failure (ycContnrs, line ")) << e.what();
    }
    // A finished iterator can be started again, and z yields b since its object was replaced.
    it->First();
    EXPECT_EQ(it->CurrentObject(), &b);
    // The iterator is kept beyond the life of its map, so it must learn of the destruction instead
    // of reading freed memory.
    map.reset();
    EXPECT_TRUE(it->IsDone()); // outlived its map: done, not dangling
    EXPECT_THROW(it->CurrentObject(), EAssertionFailed);
}

// ---------------------------------------------------------------------------

struct Listener
{
    QStringList *calls;
    QString name;
    void Notify(int value) { calls->append(name + QString::number(value)); }
    void Other(int value) { calls->append(name + "other" + QString::number(value)); }
};

TEST(MethodList, MethodsAreEqualWhenCodeAndObjectAreEqual)
{
    QStringList calls;
    Listener x{&calls, "x"}, y{&calls, "y"};
    using Method = TMethod<int>;
    // The entries below are x.Notify, y.Notify, x.Notify and x.Other: one pair that is fully
    // equal, and others that share only the object or only the method.
    TMethodList<int> list;
    list.Add(Method::Bind(&x, &Listener::Notify));
    list.Add(Method::Bind(&y, &Listener::Notify));
    list.Add(Method::Bind(&x, &Listener::Notify));
    list.Add(Method::Bind(&x, &Listener::Other));

    EXPECT_EQ(list.IndexOf(Method::Bind(&y, &Listener::Notify)), 1);
    EXPECT_EQ(list.IndexOf(Method::Bind(&x, &Listener::Other)), 3);
    EXPECT_EQ(list.IndexOf(Method::Bind(&y, &Listener::Other)), -1);

    // Only the first of the two equal entries goes.
    EXPECT_EQ(list.Remove(Method::Bind(&x, &Listener::Notify)), 0);
    EXPECT_EQ(list.GetCount(), 3);
    // The remaining x.Notify has moved from position 2 to 1, so the call order is now y, x,
    // x.Other.
    EXPECT_EQ(list.IndexOf(Method::Bind(&x, &Listener::Notify)), 1);
    list.Call(7);
    EXPECT_EQ(calls, (QStringList{"y7", "x7", "xother7"}));
    EXPECT_EQ(list.Remove(Method::Bind(&y, &Listener::Other)), -1);
}

TEST(MethodList, CallablesAreIdentifiedByTheIdentityTheyWereGiven)
{
    QStringList calls;
    // Only the addresses matter: two variables have different addresses even though their values
    // are equal.
    static const char tagA = 0, tagB = 0;
    int owner = 0;
    TMethodList<> list;
    // Lambdas cannot be compared with each other, so the identity built from owner and tag stands
    // in for the code.
    const TMethod<> a(TMethodId::Of(&owner, &tagA), [&] { calls.append("a"); });
    const TMethod<> b(TMethodId::Of(&owner, &tagB), [&] { calls.append("b"); });
    list.Add(a);
    list.Add(b);
    // A handler that removes itself while the list is being called.
    list.Add(TMethod<>(TMethodId::Of(&owner, &calls), [&] {
        calls.append("self");
        // An empty callable is enough for the search, because equality looks at the identity
        // alone.
        list.Remove(TMethod<>(TMethodId::Of(&owner, &calls), {}));
    }));
    EXPECT_EQ(list.IndexOf(TMethod<>(TMethodId::Of(&owner, &tagB), {})), 1);
    list.Call();
    // The first call still completes with a, b and self although the list shrinks during it; the
    // second finds only a and b.
    list.Call();
    EXPECT_EQ(calls, (QStringList{"a", "b", "self", "a", "b"}));
    EXPECT_EQ(list.GetItem(0).Id(), a.Id());
    EXPECT_THROW(list.GetItem(2), EListError);
}

TEST(IntegerList, AddsFindsAndRemovesValues)
{
    TIntegerList list;
    list.Add(5);
    // The smallest 32-bit value is written as a subtraction because 2147483648 does not fit an int
    // before the minus sign is applied.
    list.AddArray({7, 5, -2147483647 - 1});
    EXPECT_EQ(list.IndexOf(5), 0);
    EXPECT_EQ(list.Remove(5), 0);
    EXPECT_EQ(list.Remove(42), -1);
    // Remove took only the first 5, leaving 7, 5 and the minimum; deleting position 0 then drops
    // the 7.
    list.Delete(0);
    EXPECT_EQ(list.ToArray(), (QList<qint32>{5, -2147483647 - 1}));
    EXPECT_EQ(list.GetItem(1), -2147483647 - 1);
}

TEST(Stacks, PopReturnsTheLastPushedAndAnEmptyStackAsserts)
{
    TStringStack strings;
    strings.Push("a");
    strings.Push("b");
    // Equal strings are separate entries, so b has to be popped twice; Peek between the pops
    // removes nothing.
    strings.Push("b");
    EXPECT_EQ(strings.Pop(), "b");
    EXPECT_EQ(strings.Peek(), "b");
    EXPECT_EQ(strings.Pop(), "b");
    EXPECT_EQ(strings.Pop(), "a");
    EXPECT_THROW(strings.Peek(), EAssertionFailed);
    EXPECT_THROW(strings.Pop(), EAssertionFailed);

    using Handler = std::function<void(int &)>;
    TNotifyEventDynArrayStack<Handler> arrays;
    // The whole array is one stack entry, and the empty array pushed next is an entry of its own
    // that comes off first.
    arrays.Push({[](int &v) { v += 1; }, [](int &v) { v *= 10; }});
    arrays.Push({});
    EXPECT_TRUE(arrays.Pop().empty());
    int value = 1;
    for (const Handler &h : arrays.Pop())
        h(value);
    // The handlers keep their order within the array: (1 + 1) * 10 is 20, while the reverse order
    // would give 11.
    EXPECT_EQ(value, 20);
    EXPECT_TRUE(arrays.IsEmpty());
    TDataSetNotifyEventStack<Handler> handlers;
    EXPECT_THROW(handlers.Pop(), EAssertionFailed);
}

} // namespace
