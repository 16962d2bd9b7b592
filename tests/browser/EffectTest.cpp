// Appearance effects: every effect and direction ends with the group fully
// open where it was placed, and the group's scripts run once per opening
// and closing.
#include "MenuTest.h"

using namespace BrowserTest;

class EffectTest : public MenuTest {};

TEST_F(EffectTest, EveryEffectEndsFullyOpenInPlace) {
    // One main group with an item per case; each item opens a group with
    // the case's effect and direction and scripts that count.
    QList<QPair<int, int>> cases;
    for (int how : {1, 2})
        for (int dir = 0; dir <= 8; ++dir) cases.append({how, dir});
    for (int how = 3; how <= 19; ++how) cases.append({how, 0});
    QStringList lines = MenuSite::Body(QStringLiteral("sample.js")).split(QLatin1Char('\n'));
    const int from = lines.indexOf(QStringLiteral("it=s0.addItem(3,4,5,\"  Home  \",n,n,\"\",\"\",n,n,n,n,n,0,0,2,0);"));
    const int to = lines.indexOf(QStringLiteral("s0.pm.buildMenu();"));
    ASSERT_TRUE(from > 0 && to > from);
    QStringList items;
    for (int i = 0; i < cases.size(); ++i) {
        items << QStringLiteral("it=s0.addItem(3,4,5,\"%1\",n,n,\"\",\"\",n,n,n,n,n,0,0,2,0);").arg(i)
              << QStringLiteral("var s1=it.addSubmenu(0,0,-4,%1,%2,0,0,2,0,1,0,\"opened[%3]=(opened[%3]||0)+1;\","
                                "\"hidden[%3]=(hidden[%3]||0)+1;\",100,0,%4,0);")
                     .arg(cases[i].first).arg(cases[i].second).arg(i + 1).arg(i + 10)
              << QStringLiteral("it=s1.addItem(3,4,5,\"  Inside %1  \",n,n,\"\",\"\",n,n,n,n,n,0,0,2,0);").arg(i);
    }
    lines = lines.mid(0, from) + items + lines.mid(to);
    // Small items, so that most groups open beside their item.
    Open(lines.join(QLatin1Char('\n')).replace(QStringLiteral("'14px sans-serif'"), QStringLiteral("'8px sans-serif'")),
         QStringLiteral("<script>var opened={},hidden={};</script>"));
    // Where each group stands without its effect, opened and closed one by one.
    const QVariantList placed = Js(QStringLiteral(
        "(function(m){var r=[],i,g,b;for(i=1;i<m.cn.length;i++){g=m.cn[i];g.show(1);b=g.el.getBoundingClientRect();"
        "r.push([b.left,b.top,b.width,b.height]);g.hide();}return r;})(orvm[0])")).toList();
    ASSERT_EQ(placed.size(), cases.size());
    // Then all at once beside their items with their effects: under way at
    // first, then fully open in the same place.
    const QVariantList underway = Js(QStringLiteral(
        "(function(m){var r=[],i,g,s;for(i=1;i<m.cn.length;i++){g=m.cn[i];g.beside(g.pi);s=getComputedStyle(g.el);"
        "r.push(s.clipPath!='none'||s.transform!='none'||s.opacity<1);}return r;})(orvm[0])")).toList();
    ASSERT_TRUE(WaitFor(QStringLiteral("orvm[0].cn.every(function(g){var s=getComputedStyle(g.el);"
                                       "return s.clipPath=='none'&&s.transform=='none'&&s.opacity=='1'&&s.visibility=='visible';})")));
    const QVariantList opened = Js(QStringLiteral(
        "(function(m){var r=[],i,b;for(i=1;i<m.cn.length;i++){b=m.cn[i].el.getBoundingClientRect();"
        "r.push([b.left,b.top,b.width,b.height]);m.cn[i].hide();}return r;})(orvm[0])")).toList();
    const QVariantList counts = Js(QStringLiteral("Object.keys(opened).map(function(k){return opened[k]+'/'+hidden[k];})")).toList();
    ASSERT_EQ(counts.size(), cases.size());
    for (int i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(QStringLiteral("effect %1, direction %2").arg(cases[i].first).arg(cases[i].second).toStdString());
        EXPECT_TRUE(underway[i].toBool());
        EXPECT_EQ(opened[i], placed[i]);
        EXPECT_EQ(counts[i].toString(), QStringLiteral("2/2"));
    }
}
