/*
 * Tests TChartfx, a chart control whose property setters each append an indexed, typed entry to a
 * log. Property looks an index up in that log and returns its latest entry. Invoke accepts only
 * method 77, which stores the chart file. Alignment makes the control follow its parent's size.
 * Construction throws EOleError while registration is switched off.
 */
#include "ChartFx.h"
#include "Errors.h"
#include "Restore.h"

#include <QFrame>

#include <gtest/gtest.h>

using Prop = TChartfx::TProperty;
using Kind = TChartfx::TPropKind;

TEST(ChartfxControl, KeepsEveryPropertyByIndexInTheOrderSet)
{
    TChartfx fx;
    fx.SetRGBBk(clBtnFace);
    fx.SetBarHorzGap(120);
    fx.SetType(69223170);
    fx.SetChartType(-3);
    fx.SetToolBar(true);
    // SetToolBar(true) logs -1 at index 44 and SetBool16Prop(44, false) logs 0 there; the log
    // keeps both entries, while Property(44) returns only the later one.
    fx.SetBool16Prop(44, false);
    const std::vector<Prop> expected = {
        { 35, Kind::Color, clBtnFace }, { 21, Kind::Int16, 120 }, { 5, Kind::Int32, 69223170 },
        { 42, Kind::Int16, -3 },        { 44, Kind::Bool16, -1 }, { 44, Kind::Bool16, 0 },
    };
    EXPECT_EQ(fx.PropertyLog(), expected);
    EXPECT_EQ(fx.Property(44), (Prop { 44, Kind::Bool16, 0 }));
    EXPECT_EQ(fx.Property(5)->Value, 69223170);
    // An index that was never set yields an empty result, which tests false.
    EXPECT_FALSE(fx.Property(47));
}

TEST(ChartfxControl, Method77TakesTheChartFileAndNoOtherMethodExists)
{
    TChartfx fx;
    EXPECT_EQ(fx.Invoke(77, QStringLiteral("C:\\Data\\Выборы.chf")), 0);
    EXPECT_EQ(fx.ChartFile(), QStringLiteral("C:\\Data\\Выборы.chf"));
    // An unknown method number throws and leaves the stored chart file unchanged.
    EXPECT_THROW(fx.Invoke(76, QStringLiteral("x")), EOleError);
    EXPECT_EQ(fx.ChartFile(), QStringLiteral("C:\\Data\\Выборы.chf"));
}

TEST(ChartfxControl, ClientAlignmentFollowsTheParentAndRightAlignmentKeepsTheWidth)
{
    QFrame panel;
    panel.resize(300, 200);
    panel.show();
    auto* fx = new TChartfx(&panel);
    fx->SetAlign(alClient);
    EXPECT_EQ(fx->geometry(), panel.contentsRect());
    panel.resize(400, 250);
    EXPECT_EQ(fx->geometry(), QRect(0, 0, 400, 250));

    QFrame other;
    other.resize(200, 100);
    auto* side = new TChartfx();
    side->resize(50, 10);
    side->SetAlign(alRight);
    // The alignment is set before the control has a parent; once it is parented to the 200×100
    // frame, alRight keeps the width 50, puts x at 200 − 50 = 150 and takes the parent's full
    // height.
    side->setParent(&other);
    EXPECT_EQ(side->geometry(), QRect(150, 0, 50, 100));
}

TEST(ChartfxControl, CreationFailsWhileTheControlIsNotRegistered)
{
    QFrame panel;
    {
        const TRestore unregistered = ChartfxRegisteredSetTo(false);
        EXPECT_THROW(TChartfx { &panel }, EOleError);
        // The failed construction leaves no child behind in the panel.
        EXPECT_TRUE(panel.children().isEmpty());
    }
    EXPECT_NO_THROW(TChartfx { &panel });
}
