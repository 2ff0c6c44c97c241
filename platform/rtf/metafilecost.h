#pragma once

#include "platform/rtf/metafile.h"
#include "platform/rtf/workclock.h"

#include <QPainterPath>
#include <QRectF>
#include <QTransform>

// What drawing a picture costs against its budget.
namespace platform::rtf::detail {

// What a picture's drawing has cost so far against its budget: the records played, the points
// drawn, the pixels their edges cross, the processor time the drawing thread took. Every drawing
// call charges it before it hands anything to Qt's painter, and work that goes on item by item (a
// gradient's shapes, a text's characters) charges each item, so that the clock is read as the work
// goes, every few charges. Once any part is spent it stays spent, and nothing more is drawn.
class MetafileCost
{
public:
    explicit MetafileCost(const MetafileBudget& budget);

    bool record();
    bool charge(qsizetype points, qsizetype crossings = 0);
    // The clock read now, for work that goes on in long steps.
    bool withinTime();
    // What is left of the points, the most a path's flattening need count before it is refused.
    qsizetype pointsLeft() const { return m_budget.points - m_points; }
    bool spent() const { return m_spent; }

private:
    MetafileBudget m_budget;
    ThreadCpuTimer m_clock;
    qsizetype m_records = 0;
    qsizetype m_points = 0;
    qsizetype m_crossings = 0;
    int m_uncheckedCharges = 0;
    bool m_spent = false;
};

// What a path (logical units) costs drawn through `transform`: the points of its lines, each curve
// flattened as Qt's painter flattens it, and the pixels of the guard its lines cross (the larger of
// the columns and rows each line spans inside it). Counting stops once the points pass `pointsLimit`,
// before a curve of many is flattened whole.
struct PathCost
{
    qsizetype points = 0;
    qsizetype crossings = 0;
};
PathCost pathCost(const QPainterPath& path, const QTransform& transform, const QRectF& guard, qsizetype pointsLimit);

} // namespace platform::rtf::detail
