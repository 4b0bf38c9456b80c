/*
 * Exercises TClientDataSet through its public calls: field lookup, cursor movement, searches,
 * indexes, edits, the change log, calculated fields, master-detail links, clones, copies and
 * notifications. Many tests take their rows from MakeValves, which leaves five valves with ids 1
 * to 5, the cursor on the first and an empty change log; the others build small tables of their
 * own. Ids gives the ids of the visible records in the active order, so one comparison checks
 * filter and order together. Tables are local to their test, so no test depends on another having
 * run. Refused operations raise EDatabaseError, or EAbort when a handler stops the post, and
 * several tests then check that the state before the refusal still holds.
 */
#include "foundation/tables/ClientDataSet.h"
#include "foundation/tables/tests/TableTestUtil.h"

#include <gtest/gtest.h>

TEST(TableCursor, FieldNamesIgnoreCaseEverywhere)
{
    TClientDataSet t("T");
    MakeValves(t);
    // FieldByName and FindField differ only in how they report a miss: the first raises, the
    // second returns null and leaves the check to the caller.
    EXPECT_EQ(t.FieldByName("VALVEID"), t.FieldByName("valveid"));
    EXPECT_EQ(t.FindField("nope"), nullptr);
    EXPECT_THROW(t.FieldByName("nope"), EDatabaseError);
    // Index field names are matched without regard to case too. Standard 1 comes first with valves
    // 5, 3 and 1 by rising DNValue, then standard 2 with 2 and 4.
    t.SetIndexFieldNames("STANDARDID;dnvalue");
    EXPECT_EQ(Ids(t), (std::vector<int>{5, 3, 1, 2, 4}));
    EXPECT_TRUE(t.Locate("valveID", 4));
    EXPECT_EQ(t.FieldByName("NAME")->AsString(), "Butterfly");
}

// A name finds its field in any case and with spaces around it, names beyond ASCII as well; a name with its
// letters in another order or with a letter more finds none.
TEST(TableCursor, FieldNamesMatchInAnyCaseAndSpacing)
{
    TClientDataSet t("T");
    t.FieldDefs().Clear();
    t.FieldDefs().Add("ValveID", ftInteger);
    t.FieldDefs().Add(QStringLiteral("Größe"), ftFloat);
    t.FieldDefs().Add("kvs", ftFloat);
    t.CreateDataSet();
    const struct
    {
        QString Asked;
        QString Field; // empty: none
    } cases[] = {{"valveid", "ValveID"},
                 {"VALVEID", "ValveID"},
                 {" ValveId\t", "ValveID"},
                 {"KVS", "kvs"},
                 {"kvs ", "kvs"},
                 {QStringLiteral("GRÖßE"), QStringLiteral("Größe")},
                 {QStringLiteral(" größe"), QStringLiteral("Größe")},
                 {"ValveDI", {}},
                 {"ValveIDs", {}},
                 {"", {}}};
    // The trace puts the name asked for into a failure message, since the loop runs the same
    // checks for each case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Asked.toStdString());
        const TField* found = t.FindField(c.Asked);
        if (c.Field.isEmpty()) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        // ASSERT rather than EXPECT, because the next line dereferences the pointer.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->FieldName(), c.Field);
    }
}

// Moves past either end stay on the end record and only set Bof or Eof. RecNo counts from 1, so
// MoveBy(3) from the first record lands on 4.
TEST(TableCursor, NavigationBookmarksAndRecNo)
{
    TClientDataSet t("T");
    MakeValves(t);
    EXPECT_TRUE(t.Bof());
    t.Prior();
    EXPECT_TRUE(t.Bof());
    EXPECT_EQ(t.RecNo(), 1);
    t.MoveBy(3);
    EXPECT_EQ(t.RecNo(), 4);
    // Taken on valve 4, then used twice: once while that record exists, and once after it is
    // deleted.
    const TBookmark b = t.GetBookmark();
    t.Last();
    EXPECT_TRUE(t.Eof());
    t.Next();
    EXPECT_EQ(t.RecNo(), 5);
    t.GotoBookmark(b);
    EXPECT_EQ(t.FieldByName("ValveID")->AsInteger(), 4);
    // Deleting valve 4 puts the cursor on its successor, valve 5. The bookmark does not slide
    // along to that record; it becomes invalid, and the refused GotoBookmark leaves the cursor on
    // 5.
    t.Delete();
    EXPECT_FALSE(t.BookmarkValid(b));
    EXPECT_THROW(t.GotoBookmark(b), EDatabaseError);
    EXPECT_EQ(t.FieldByName("ValveID")->AsInteger(), 5);
    EXPECT_EQ(t.RecordCount(), 4);
    // A bookmark of an earlier content names no record of the new one.
    t.First();
    const TBookmark first = t.GetBookmark();
    // Loading the table's own packet brings back equal records, yet the bookmark still dies:
    // validity belongs to the loaded content, not to matching values or positions.
    t.SetDataPacket(t.DataPacket());
    EXPECT_FALSE(t.BookmarkValid(first));
}

TEST(TableCursor, LocateOnOneOrSeveralFieldsWithOptions)
{
    TClientDataSet t("T");
    MakeValves(t);
    // Without options text must match whole and in case, so "globe" finds valve 2 only, while the
    // case-insensitive search stops at valve 1, the first in order. Values are converted to the
    // field's type: the text "1" matches StandardId 1, and "x" for the integer ValveID finds
    // nothing instead of raising. A null value finds the record whose Kind is null. In the partial
    // search for "b" within standard 1, Ball (3) matches, since Butterfly (4) belongs to standard
    // 2.
    struct Case
    {
        QString fields;
        std::vector<TFieldValue> values;
        TLocateOptions options;
        int id; // 0 = not found
    } cases[] = {
        {"Name", {"globe"}, 0, 2},
        {"Name", {"GLOBE"}, 0, 0},
        {"Name", {"GLOBE"}, loCaseInsensitive, 1},
        {"Name;StandardId", {"GLOBE", 2}, loCaseInsensitive, 2},
        {"StandardId;Name", {"1", "b"}, loCaseInsensitive | loPartialKey, 3},
        {"Name", {"Bu"}, loPartialKey, 4},
        {"Name", {"Bu"}, 0, 0},
        {"Kind", {TFieldValue()}, 0, 5},
        {"ValveID;DNValue", {3, 25.0}, 0, 3},
        {"ValveID", {"x"}, 0, 0},
    };
    for (const Case& c : cases) {
        // Parks the cursor on valve 4 before each case, so that a failed search can be seen to
        // leave it there. The case that expects 4 as its hit is told apart by the returned flag.
        t.Locate("ValveID", 4);
        const bool found = t.Locate(c.fields, c.values, c.options);
        EXPECT_EQ(found, c.id != 0) << c.fields.toStdString();
        EXPECT_EQ(t.FieldByName("ValveID")->AsInteger(), c.id ? c.id : 4) << c.fields.toStdString();
    }
    // Two fields with a single value is a caller's error and raises; it is not treated as a search
    // on the first field alone.
    EXPECT_THROW(t.Locate("Name;Kind", std::vector<TFieldValue>{"x"}), EDatabaseError);
    // Lookup returns the ValveID of the matching record without moving the cursor, which still
    // stands on 4 after the failed last case.
    EXPECT_EQ(t.Lookup("Name", {"Ball"}, "ValveID"), TFieldValue(3));
    EXPECT_EQ(t.FieldByName("ValveID")->AsInteger(), 4);
}

// Index definitions may be added before the table has fields or records; they take effect once
// MakeValves has filled it.
TEST(TableIndex, NamedDescendingAndUniqueIndexes)
{
    TClientDataSet t("PROBase");
    t.AddIndex("PROBaseIndexNo", "ValveID", ixPrimary | ixUnique);
    // The descending option turns both fields round, so the order is the exact reverse of
    // StandardId;DNValue ascending: 4, 2, 1, 3, 5.
    t.AddIndex("ByDN", "StandardId;DNValue", ixDescending);
    // The last two arguments apply to Name alone, so ValveID still ascends and settles ties
    // between equal names.
    t.AddIndex("ByNameDesc", "Name;ValveID", 0, "Name", "Name");
    MakeValves(t);
    // Index names ignore case as well. An unknown name raises further down and leaves the index in
    // use as it was.
    t.SetIndexName("byDN");
    EXPECT_EQ(Ids(t), (std::vector<int>{4, 2, 1, 3, 5}));
    t.SetIndexName("ByNameDesc");
    // Name descending without regard to case; the two globes tie and follow ValveID.
    EXPECT_EQ(Ids(t), (std::vector<int>{5, 1, 2, 4, 3}));
    EXPECT_THROW(t.SetIndexName("Missing"), EDatabaseError);
    EXPECT_EQ(t.IndexName(), "ByNameDesc");

    // A post violating the unique index is refused and leaves the table as it was.
    t.Append();
    // Id 3 is already taken, so the unique index refuses the post even though ByNameDesc is the
    // active order. The table stays in insert state, and the caller must correct the value or
    // cancel.
    t.FieldByName("ValveID")->SetAsInteger(3);
    EXPECT_THROW(t.Post(), EDatabaseError);
    EXPECT_EQ(t.State(), TDataSetState::dsInsert);
    t.Cancel();
    EXPECT_EQ(t.RecordCount(), 5);
    // New records find their place in the active order.
    t.AppendRecord({9, "Angle", 65.0, 1, "z"});
    // Valve 9 has standard 1 and DNValue 65, so in descending order it falls after both standard 2
    // valves and ahead of valve 1.
    t.SetIndexName("ByDN");
    EXPECT_EQ(Ids(t), (std::vector<int>{4, 2, 9, 1, 3, 5}));
    // Empty index fields drop the named index as well, and the records come back in the order they
    // were appended.
    t.SetIndexFieldNames("");
    EXPECT_EQ(Ids(t), (std::vector<int>{1, 2, 3, 4, 5, 9}));
    // Umlauts sort among the letters.
    t.AppendRecord({10, QString::fromUtf8("Ölventil"), 1.0, 1, "u"});
    t.AppendRecord({11, "Zapfen", 1.0, 1, "u"});
    t.AppendRecord({12, "Nadel", 1.0, 1, "u"});
    // Narrows the view to the three records just added. Sorting by plain character codes would put
    // Ölventil after Zapfen; the expected order is Nadel, Ölventil, Zapfen.
    t.SetFilter("Kind = 'u'");
    t.SetFiltered(true);
    t.SetIndexFieldNames("Name");
    EXPECT_EQ(Ids(t), (std::vector<int>{12, 10, 11}));
}

// BeforePost runs before anything is stored, so an Abort there stops the post without a trace in
// the records or the change log. The test tries this for an edit and for an insert.
TEST(TableEdit, BeforePostAbortLeavesTheTableUnchanged)
{
    TClientDataSet t("AGA");
    MakeValves(t);
    // A packet holds the table's whole content, so comparing two of them detects any changed
    // record, not just the one edited.
    const QByteArray before = t.DataPacket();
    int posted = 0;
    t.BeforePost = [](TClientDataSet& d) {
        if (d.FieldByName("DNValue")->AsFloat() > 1000) Abort();
    };
    t.AfterPost = [&](TClientDataSet&) { ++posted; };
    t.Locate("ValveID", 2);
    t.Edit();
    t.FieldByName("DNValue")->SetAsFloat(5000);
    EXPECT_THROW(t.Post(), EAbort);
    // The refused post leaves the edit open with its values, which is why Cancel has to follow
    // before the next Append.
    EXPECT_EQ(t.State(), TDataSetState::dsEdit);
    t.Cancel();
    t.Append();
    t.FieldByName("ValveID")->SetAsInteger(6);
    t.FieldByName("DNValue")->SetAsFloat(2000);
    EXPECT_THROW(t.Post(), EAbort);
    t.Cancel();
    // AfterPost did not run for either refused post. Cancelling the insert also brought the cursor
    // back to valve 2, whose DNValue is still 80.
    EXPECT_EQ(posted, 0);
    EXPECT_EQ(t.DataPacket(), before);
    EXPECT_EQ(t.ChangeCount(), 0);
    EXPECT_EQ(t.FieldByName("DNValue")->AsFloat(), 80.0);
}

// Walks one new record through the checks made on assignment and those made on post. A refused
// assignment raises at once but keeps the insert open, so the same record can go on to be
// completed.
TEST(TableEdit, FieldRulesRequiredSizeRangeAndState)
{
    TClientDataSet t("T");
    MakeValves(t);
    EXPECT_THROW(t.FieldByName("Name")->SetAsString("x"), EDatabaseError); // not editing
    t.Append();
    // Text that is too long is cut to the field's size without an error: 40 characters go in and
    // 30 are kept.
    t.FieldByName("Name")->SetAsString(QString(40, u'n'));
    EXPECT_EQ(t.FieldByName("Name")->AsString().size(), 30);
    EXPECT_THROW(t.Post(), EDatabaseError); // ValveID required
    t.FieldByName("ValveID")->SetAsString("12");
    // The limit applies to values assigned from now on, so 100.5 is refused at the assignment and
    // not left for Post to find.
    t.FieldByName("DNValue")->SetMaxValue(100);
    EXPECT_THROW(t.FieldByName("DNValue")->SetAsFloat(100.5), EDatabaseError);
    EXPECT_THROW(t.FieldByName("StandardId")->SetAsInteger(70000), EDatabaseError);
    EXPECT_THROW(t.FieldByName("ValveID")->SetAsString("zwölf"), EDatabaseError);
    // The substitution happens on assignment, before the post, so memory and a reloaded file show
    // the same text.
    t.FieldByName("Kind")->SetAsString(QString::fromUtf8("€Ω"));
    EXPECT_EQ(t.FieldByName("Kind")->AsString(), QString::fromUtf8("€?")); // as the table file will keep it
    t.Post();
    EXPECT_EQ(t.FieldByName("ValveID")->AsInteger(), 12);
    // The refused 100.5 left no value behind. AsFloat reads null as 0.0, so only IsNull tells a
    // missing value from a real zero.
    EXPECT_TRUE(t.FieldByName("DNValue")->IsNull());
    EXPECT_EQ(t.FieldByName("DNValue")->AsFloat(), 0.0);
    t.SetReadOnly(true);
    EXPECT_THROW(t.Edit(), EDatabaseError);
}

// The change log works as an undo stack: a save point is a position in it, and going back to that
// position undoes the later changes, newest first.
TEST(TableChangeLog, SavePointsRollBackInsertsEditsAndDeletes)
{
    TClientDataSet t("T");
    MakeValves(t);
    const QByteArray base = t.DataPacket();
    t.Locate("ValveID", 3);
    t.Delete();
    // Taken after one logged change, so rolling back to it must keep the deletion of valve 3.
    const int sp = t.SavePoint();
    const QByteArray middle = t.DataPacket();
    t.AppendRecord({7, "New", 10.0, 1, "n"});
    t.First();
    t.Edit();
    t.FieldByName("Name")->SetAsString("Changed");
    t.Post();
    t.Locate("ValveID", 5);
    t.Delete();
    // One delete before the save point, then an insert, an edit and a delete after it.
    // SetSavePoint undoes the last three, and CancelUpdates takes back the first as well.
    EXPECT_EQ(t.ChangeCount(), 4);
    t.SetSavePoint(sp);
    EXPECT_EQ(t.DataPacket(), middle);
    t.CancelUpdates();
    EXPECT_EQ(t.DataPacket(), base);
    // The log is empty after CancelUpdates, so position 3 does not exist and is refused.
    EXPECT_THROW(t.SetSavePoint(3), EDatabaseError);
    t.AppendRecord({8, "Kept", 1.0, 1, "k"});
    // Merging makes the insert permanent: the record stays, but the log is emptied and there is
    // nothing left to undo.
    t.MergeChangeLog();
    EXPECT_EQ(t.ChangeCount(), 0);
    EXPECT_FALSE(t.UndoLastChange());
    EXPECT_EQ(t.RecordCount(), 6);
    // With logging off a deletion leaves no entry, so it cannot be undone.
    t.SetLogChanges(false);
    t.First();
    t.Delete();
    EXPECT_EQ(t.ChangeCount(), 0);
}

// Covers fields that are worked out and not stored: one filled by a handler, one fetched from
// another table.
TEST(TableCalc, CalculatedAndLookupFieldsRecomputeOnScroll)
{
    // Declared before base and therefore destroyed after it, as base holds a pointer to this table
    // for its lookup field.
    TClientDataSet series("COVSeries");
    series.FieldDefs().Add("SeriesID", ftInteger);
    series.FieldDefs().Add("SeriesName", ftString, 30);
    series.CreateDataSet();
    series.AppendRecord({1, "Alpha"});
    series.AppendRecord({2, "Beta"});

    TClientDataSet base("COVBase");
    base.FieldDefs().Add("VALVEID", ftInteger);
    base.FieldDefs().Add("SeriesID", ftInteger);
    base.FieldDefs().Add("KVS", ftFloat);
    base.AddField("Caption", ftString, 80);
    // For each record, takes its SeriesID, finds the same SeriesID in the series table and shows
    // that row's SeriesName.
    base.AddLookupField("Series", ftString, 30, "SeriesID", &series, "SeriesID", "SeriesName");
    int calls = 0;
    // Caption reads Series, so lookup values must be in place before this handler runs. Writing a
    // calculated field is allowed here although the table is not being edited.
    base.OnCalcFields = [&](TClientDataSet& d) {
        ++calls;
        d.FieldByName("Caption")->SetAsString("Kvs: " + d.FieldByName("KVS")->AsString() + ", " +
                                              d.FieldByName("Series")->AsString());
    };
    base.CreateDataSet();
    // Three stored fields plus Caption and Series. AppendRecord gets values for the stored three
    // only.
    EXPECT_EQ(base.FieldCount(), 5);
    EXPECT_EQ(base.StoredFieldCount(), 3);
    base.AppendRecord({10, 1, 16.0});
    base.AppendRecord({11, 2, 25.0});
    base.First();
    EXPECT_EQ(base.FieldByName("Caption")->AsString(), "Kvs: 16, Alpha");
    base.Next();
    EXPECT_EQ(base.FieldByName("Caption")->AsString(), "Kvs: 25, Beta");
    // The looked-up table changes; the next scroll shows it.
    series.Locate("SeriesID", 1);
    series.Edit();
    series.FieldByName("SeriesName")->SetAsString("Gamma");
    series.Post();
    // Counting the calls shows that the scroll itself ran the handler again, rather than returning
    // a remembered caption.
    const int before = calls;
    base.First();
    EXPECT_GT(calls, before);
    EXPECT_EQ(base.FieldByName("Caption")->AsString(), "Kvs: 16, Gamma");
    EXPECT_THROW(base.FieldByName("Caption")->SetAsString("x"), EDatabaseError);
    // Layout detection counts the file's stored fields; the table adds its own again after a load.
    TClientDataSet scratch;
    // A packet carries stored fields only, so a table without definitions of its own gets three
    // fields, two fewer than base. Loading the packet back into base gives five again, with the
    // handler and the lookup still working.
    scratch.SetDataPacket(base.DataPacket());
    EXPECT_EQ(scratch.FieldCount(), base.FieldCount() - 2);
    base.SetDataPacket(scratch.DataPacket());
    EXPECT_EQ(base.FieldCount(), 5);
    base.First();
    EXPECT_EQ(base.FieldByName("Caption")->AsString(), "Kvs: 16, Gamma");
}

// The detail shows only the records whose SubstancesId equals that of the master's current record,
// and follows each scroll of the master.
TEST(TableMasterDetail, DetailFollowsTheMaster)
{
    TClientDataSet master("PROBase");
    master.FieldDefs().Add("SUBSTANCESID", ftInteger);
    master.CreateDataSet();
    for (int id : {1, 2, 3}) master.AppendRecord({id});
    TClientDataSet detail("PROName");
    detail.FieldDefs().Add("SubstanceNameId", ftInteger);
    detail.FieldDefs().Add("SubstancesId", ftInteger);
    detail.FieldDefs().Add("SubstanceName", ftString, 60);
    detail.CreateDataSet();
    detail.AppendRecord({1, 1, "Wasser"});
    detail.AppendRecord({2, 1, "Water"});
    detail.AppendRecord({3, 2, "Luft"});
    // The index starts with the linking field; SubstanceName then orders the records within one
    // master, so Wasser comes before Water. The master spells the field SUBSTANCESID, and the link
    // ignores case.
    detail.SetIndexFieldNames("SubstancesId;SubstanceName");
    detail.SetMasterFields("SubstancesId");
    detail.SetMasterSource(&master);
    master.First();
    EXPECT_EQ(Ids(detail, "SubstanceNameId"), (std::vector<int>{1, 2}));
    master.Next();
    EXPECT_EQ(Ids(detail, "SubstanceNameId"), (std::vector<int>{3}));
    // Master 3 has no detail records, so the view is empty, and the record appended next can get
    // its key only from the link.
    master.Next();
    EXPECT_TRUE(detail.IsEmpty());
    // A record inserted in the detail takes the master's key.
    detail.Append();
    detail.FieldByName("SubstanceNameId")->SetAsInteger(4);
    detail.FieldByName("SubstanceName")->SetAsString("Argon");
    detail.Post();
    EXPECT_EQ(detail.FieldByName("SubstancesId")->AsInteger(), 3);
    EXPECT_EQ(detail.RecordCount(), 1);
    // While the master's controls are disabled the detail waits, then follows once.
    master.DisableControls();
    master.First();
    // Still on Argon, which belongs to master 3, although the master already stands on 1.
    EXPECT_EQ(detail.FieldByName("SubstanceNameId")->AsInteger(), 4);
    master.EnableControls();
    EXPECT_EQ(detail.RecordCount(), 2);
    // The master cannot become the detail of its own detail: such a ring would have each table's
    // scroll drive the other.
    EXPECT_THROW(master.SetMasterSource(&detail), EDatabaseError);
    // Without a master the restriction is gone, and the three original records and Argon are all
    // visible.
    detail.SetMasterSource(nullptr);
    EXPECT_EQ(detail.RecordCount(), 4);
}

// The inner block destroys the master while the detail is still linked to it. The detail must drop
// its pointer and show all its records again, or its next use would reach a dead object.
TEST(TableMasterDetail, MasterGoingAwayLeavesTheDetailWhole)
{
    TClientDataSet detail("D");
    MakeValves(detail);
    {
        TClientDataSet master("M");
        MakeValves(master);
        // No index is set here, so the link goes by the field of the same name. The master stands
        // on valve 1 with standard 1, which leaves three of the five records.
        detail.SetMasterFields("StandardId");
        detail.SetMasterSource(&master);
        EXPECT_EQ(detail.RecordCount(), 3);
    }
    EXPECT_EQ(detail.MasterSource(), nullptr);
    EXPECT_EQ(detail.RecordCount(), 5);
}

// Cursors cloned from one another work on the same records, while filter, order and position
// belong to each.
TEST(TableClone, ClonesShareRecordsButNotTheirCursor)
{
    TClientDataSet t("PROName");
    MakeValves(t);
    t.SetFilter("StandardId = 1");
    t.SetFiltered(true);
    t.SetIndexFieldNames("Name");
    t.First();
    TClientDataSet clone;
    // With true the clone starts with a view of its own: all five records and no filter, although
    // the source shows three.
    clone.CloneCursor(t, true);
    EXPECT_EQ(clone.RecordCount(), 5);
    EXPECT_FALSE(clone.Filtered());
    EXPECT_TRUE(clone.Locate("Name", "Plug"));
    EXPECT_EQ(t.FieldByName("Name")->AsString(), QString("Ball"));
    clone.Edit();
    // Moving Plug to standard 2 through the clone takes it out of the source's filter at once,
    // leaving Ball (3) and Globe (1).
    clone.FieldByName("StandardId")->SetAsInteger(2);
    clone.Post();
    EXPECT_EQ(Ids(t), (std::vector<int>{3, 1}));
    clone.Delete();
    EXPECT_EQ(t.RecordCount(), 2);
    TClientDataSet kept;
    // Here the source's filter comes along, so two of the four remaining records are visible.
    kept.CloneCursor(t, false, true);
    EXPECT_EQ(kept.RecordCount(), 2);
    t.Close();
    EXPECT_EQ(kept.RecordCount(), 2); // the records live as long as a cursor uses them
}

// CopyFrom takes the visible records, Assign the whole content, and CopyFields only the structure.
TEST(TableCopy, CopyFromAssignCopyFieldsAndEmpty)
{
    TClientDataSet src("S");
    src.AddIndex("ByName", "Name");
    MakeValves(src);
    src.SetFilter("StandardId = 2");
    src.SetFiltered(true);
    src.Last();
    const TBookmark mark = src.GetBookmark();

    TClientDataSet copy("C");
    // The source is filtered to standard 2, so just valves 2 and 4 arrive, together with the index
    // definition. The copy does not log its changes, and the source's cursor ends where it was.
    copy.CopyFrom(src, false);
    EXPECT_EQ(Ids(copy), (std::vector<int>{2, 4}));
    EXPECT_EQ(copy.IndexDefs().size(), 1u);
    EXPECT_FALSE(copy.LogChanges());
    EXPECT_EQ(src.GetBookmark(), mark);

    TClientDataSet all("A");
    src.SetFiltered(false);
    all.Assign(src);
    EXPECT_EQ(all.DataPacket(), src.DataPacket());
    EXPECT_TRUE(all.LogChanges());

    TClientDataSet shape("F");
    // The true opens the new table, so it is active with five fields and no records.
    shape.CopyFields(src, true);
    EXPECT_TRUE(shape.Active());
    EXPECT_EQ(shape.FieldCount(), 5);
    EXPECT_TRUE(shape.IsEmpty());

    src.EmptyDataSet();
    EXPECT_TRUE(src.IsEmpty());
    EXPECT_EQ(src.ChangeCount(), 0);

    TClientDataSet closed("X");
    // Assigning a closed table closes the target, whereas CopyFrom raises for it.
    all.Assign(closed);
    EXPECT_FALSE(all.Active());
    EXPECT_THROW(copy.CopyFrom(closed, true), EDatabaseError);
    EXPECT_FALSE(copy.Active());
    // The failed copy must not leave controls disabled on either table, or their listeners would
    // stay silent from then on.
    EXPECT_FALSE(copy.ControlsDisabled());
    EXPECT_FALSE(closed.ControlsDisabled());
}

// Checks that each move fires the scroll handlers once, and that notifications held back while
// controls are disabled end in a single one.
TEST(TableEvents, ScrollAndListenerNotifications)
{
    TClientDataSet t("T");
    MakeValves(t);
    std::vector<TDataEvent> seen;
    const int id = t.AddListener([&](TClientDataSet&, TDataEvent e) { seen.push_back(e); });
    int before = 0, after = 0;
    t.BeforeScroll = [&](TClientDataSet&) { ++before; };
    t.AfterScroll = [&](TClientDataSet&) { ++after; };
    t.Next();
    t.Next();
    EXPECT_EQ(before, 2);
    EXPECT_EQ(after, 2);
    seen.clear();
    t.DisableControls();
    // Calls to DisableControls nest, so the first EnableControls below changes nothing and only
    // the second one lets the notification out.
    t.DisableControls();
    t.Next();
    t.Edit();
    t.FieldByName("Name")->SetAsString("x");
    t.Post();
    t.EnableControls();
    EXPECT_TRUE(seen.empty());
    t.EnableControls();
    // The scroll, the field change and the post are reported together as one general change, so a
    // listener must then refresh everything.
    EXPECT_EQ(seen, std::vector<TDataEvent>{TDataEvent::deDataSetChange});
    t.RemoveListener(id);
    t.Next();
    EXPECT_EQ(seen.size(), 1u);
}

// The databases' way of looking past their language filter: filter off, find, filter on, back to where
// the cursor was.
TEST(TableCursor, LookingPastTheFilterAndComingBack)
{
    TClientDataSet names("PROName");
    names.FieldDefs().Add("SubstancesId", ftInteger);
    names.FieldDefs().Add("LanguageId", ftSmallint);
    names.FieldDefs().Add("SubstanceName", ftString, 60);
    names.CreateDataSet();
    names.AppendRecord({1, 2, "Wasser"});
    names.AppendRecord({1, 3, "Water"});
    names.AppendRecord({2, 2, "Luft"});
    names.AppendRecord({2, 3, "Air"});
    names.SetFilter(FilterCondition("LanguageID", TFilterOp::Equal, 2));
    names.SetFiltered(true);
    // Only the language 2 names are visible, so this is Luft, the name of substance 2.
    names.Last();
    const TBookmark here = names.GetBookmark();
    // Water is a language 3 name, and a search sees only what the filter lets through.
    EXPECT_FALSE(names.Locate("SubstanceName", "water", loCaseInsensitive));
    names.SetFiltered(false);
    ASSERT_TRUE(names.Locate("SubstanceName", "water", loCaseInsensitive));
    const int id = names.FieldByName("SubstancesId")->AsInteger();
    // Goes from the foreign name to the same substance in language 2: the id read from Water is 1,
    // so this finds Wasser.
    ASSERT_TRUE(names.Locate("LanguageId;SubstancesId", {2, id}));
    EXPECT_EQ(names.FieldByName("SubstanceName")->AsString(), "Wasser");
    names.SetFiltered(true);
    // The bookmark outlives switching the filter off and on, because its record is still in the
    // table and visible again.
    ASSERT_TRUE(names.BookmarkValid(here));
    names.GotoBookmark(here);
    EXPECT_EQ(names.FieldByName("SubstanceName")->AsString(), "Luft");

    // The next free id: order by the id, take the last.
    names.SetFiltered(false);
    names.SetIndexFieldNames("SubstancesId");
    names.Last();
    EXPECT_EQ(names.FieldByName("SubstancesId")->AsInteger() + 1, 3);
    names.EmptyDataSet();
    // Last on an empty table does not raise; the field simply reads as null, which a caller
    // looking for the highest id can test.
    names.Last();
    EXPECT_TRUE(names.FieldByName("SubstancesId")->IsNull());
}

// A remembered search stays valid while the view version and the data version are both unchanged.
TEST(TableCursor, TheViewVersionChangesWithWhatASearchCanFind)
{
    TClientDataSet t("T");
    MakeValves(t);
    const quint64 first = t.ViewVersion();
    // Zero is kept for a closed table, so an open one has some other number.
    EXPECT_NE(first, 0u);
    t.Next();
    EXPECT_TRUE(t.Locate("Name", TFieldValue(QStringLiteral("Ball"))));
    EXPECT_EQ(t.ViewVersion(), first); // moving and searching change nothing
    t.SetFilter("StandardId = 2");
    t.SetFiltered(true);
    const quint64 filtered = t.ViewVersion();
    EXPECT_NE(filtered, first);
    EXPECT_FALSE(t.Locate("Name", TFieldValue(QStringLiteral("Ball"))));
    t.SetFiltered(false);
    // Switching the filter off shows the same records as at the start but still gives a new
    // number. A result remembered under an earlier view therefore cannot be mistaken for a current
    // one.
    EXPECT_NE(t.ViewVersion(), filtered);
    EXPECT_NE(t.ViewVersion(), first);
    TClientDataSet other("U");
    MakeValves(other);
    EXPECT_NE(other.ViewVersion(), t.ViewVersion()); // unique over tables
    t.Close();
    EXPECT_EQ(t.ViewVersion(), 0u);
}
