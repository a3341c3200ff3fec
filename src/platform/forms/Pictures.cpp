/*
 * Supplies the icons of the picture buttons, from the desktop theme or painted with QPainter.
 * pictureIcon tries the names from themeNames and, when the theme has none of them, calls
 * drawnPicture for five sizes and adds a faded copy of each for disabled buttons. drawnPicture
 * prepares a transparent pixmap and a scaled painter, and draw then paints the shapes for the
 * picture asked. The shape helpers work in grid units and, apart from pencil, leave their last pen
 * and brush on the painter, so draw sets its own pen before adding shapes after them.
 */
#include "platform/forms/Pictures.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStringList>

#include <array>

using namespace Qt::StringLiterals;

namespace forms {

namespace {

// Every picture is drawn on a 32 by 32 grid and scaled.
constexpr qreal kGrid = 32;

// These colours are opaque: the see-through parts of a drawn picture are the places nothing was
// painted, and its antialiased edges.
const QColor kInk(0x33, 0x3a, 0x44);
const QColor kPaper(0xfb, 0xfb, 0xf7);
const QColor kBlue(0x2f, 0x6f, 0xb5);
const QColor kGreen(0x3b, 0x8e, 0x4a);
const QColor kRed(0xc8, 0x32, 0x2c);
const QColor kAmber(0xe0, 0x9a, 0x2a);
const QColor kFilm(0x2b, 0x2b, 0x30);
const QColor kCarton(0xc4, 0x93, 0x5a);
const QColor kSkin(0xe8, 0xb8, 0x92);

// The width is in grid units and scales with the picture: 1.4 comes out 0.7 pixels wide at size 16
// and 2.8 at size 64. Round joins and caps keep corners and line ends from showing as spikes or
// square stubs.
QPen ink(qreal width = 1.4, const QColor &colour = kInk)
{
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// A sheet with a folded corner and lines of writing, within the rectangle.
void page(QPainter &p, const QRectF &r, int lines = 4)
{
    QPainterPath sheet;
    // The fold takes a quarter of the width, so a sheet 20 wide loses a 5 by 5 corner.
    const qreal fold = r.width() / 4;
    sheet.moveTo(r.topLeft());
    sheet.lineTo(r.right() - fold, r.top());
    sheet.lineTo(r.right(), r.top() + fold);
    sheet.lineTo(r.bottomRight());
    sheet.lineTo(r.bottomLeft());
    sheet.closeSubpath();
    p.setPen(ink());
    p.setBrush(kPaper);
    p.drawPath(sheet);
    // These two lines complete the folded triangle; its slanted side is the cut edge of the
    // outline.
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
    p.setPen(ink(1.2, kBlue));
    // The writing starts below the fold. Dividing by lines + 1 leaves room under the last line
    // too: a sheet 26 high with a fold of 5 and 5 lines has a step of (26 - 5 - 3) / 6 = 3.
    const qreal step = (r.height() - fold - 3) / (lines + 1);
    for (int i = 1; i <= lines; ++i) {
        const qreal y = r.top() + fold + step * i;
        // Odd lines end 3 units shorter than even ones, which gives the writing a ragged right
        // edge.
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3 - (i % 2) * 3, y));
    }
}

// A head and shoulders.
void person(QPainter &p, const QPointF &head, qreal scale, const QColor &coat)
{
    p.setPen(ink(1.1));
    p.setBrush(coat);
    QPainterPath body;
    const qreal w = 7 * scale;
    const qreal top = head.y() + 4 * scale;
    body.moveTo(head.x() - w, top + 9 * scale);
    // The curve never reaches its control points at `top`: at scale 1 it peaks 6.25 below the
    // head's centre, while the head ends at 3.6, so the two stay apart.
    body.cubicTo(head.x() - w, top, head.x() + w, top, head.x() + w, top + 9 * scale);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(kSkin);
    p.drawEllipse(head, 3.6 * scale, 3.6 * scale);
}

// A clock face in the lower right corner.
void clock(QPainter &p, const QPointF &centre, qreal radius)
{
    p.setPen(ink(1.3));
    p.setBrush(Qt::white);
    p.drawEllipse(centre, radius, radius);
    p.setPen(ink(1.5, kRed));
    // The long hand points up and the short one right, three o'clock; y grows downwards, hence the
    // minus.
    p.drawLine(centre, centre + QPointF(0, -radius * 0.65));
    p.drawLine(centre, centre + QPointF(radius * 0.5, 0));
}

// A strip of film with its sprocket holes.
void filmStrip(QPainter &p, const QRectF &r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kFilm);
    p.drawRoundedRect(r, 1.5, 1.5);
    p.setBrush(Qt::white);
    const qreal hole = r.height() / 8;
    // Stops before a hole would pass the right edge. A strip 28 by 14 has holes 1.75 wide, one
    // every 3.85, which makes seven along each edge.
    for (qreal x = r.left() + 2; x + hole < r.right(); x += hole * 2.2) {
        p.drawRect(QRectF(x, r.top() + hole * 0.6, hole, hole));
        p.drawRect(QRectF(x, r.bottom() - hole * 1.6, hole, hole));
    }
    p.setBrush(QColor(0x9c, 0xc3, 0xe6));
    // The holes lie between 0.6 and 1.6 hole sizes from each edge, so frames that keep 2.2 away
    // from both edges clear them.
    const qreal frameTop = r.top() + hole * 2.2;
    const qreal frameHeight = r.height() - hole * 4.4;
    // The 6 is a margin of 2 at each end and a gap of 2 between the frames: a strip 28 wide gets
    // two frames of 11.
    const qreal frameWidth = (r.width() - 6) / 2;
    p.drawRect(QRectF(r.left() + 2, frameTop, frameWidth, frameHeight));
    p.drawRect(QRectF(r.left() + 4 + frameWidth, frameTop, frameWidth, frameHeight));
}

// A carton seen from the front and the top.
void carton(QPainter &p, const QRectF &r)
{
    p.setPen(ink(1.2));
    p.setBrush(kCarton);
    // The top face takes the upper quarter of the rectangle and the front the rest, so the whole
    // carton stays within `r`.
    const qreal lid = r.height() / 4;
    p.drawRect(QRectF(r.left(), r.top() + lid, r.width(), r.height() - lid));
    QPolygonF top;
    top << QPointF(r.left(), r.top() + lid) << QPointF(r.left() + lid, r.top())
        << QPointF(r.right() + 0, r.top()) << QPointF(r.right(), r.top() + lid);
    p.setBrush(kCarton.lighter(120));
    p.drawPolygon(top);
    p.setPen(ink(1.2, kCarton.darker(160)));
    p.drawLine(QPointF(r.center().x(), r.top() + lid), QPointF(r.center().x(), r.top() + lid * 2));
}

// Draws a pencil with its point on `tip` and its shaft running up to the right. `length` counts
// from the point and includes the 4 units of the sharpened end.
void pencil(QPainter &p, const QPointF &tip, qreal length)
{
    // Without the save and restore, the shift and the turn would also apply to whatever is painted
    // after the pencil.
    p.save();
    p.translate(tip);
    p.rotate(-45);
    p.setPen(ink(1.0));
    p.setBrush(kAmber);
    p.drawRect(QRectF(4, -2.2, length - 4, 4.4));
    QPolygonF point;
    point << QPointF(0, 0) << QPointF(4, -2.2) << QPointF(4, 2.2);
    p.setBrush(kSkin);
    p.drawPolygon(point);
    p.restore();
}

// Paints one picture in grid units. Later shapes cover earlier ones, so the order within a case
// matters. With no default, a compiler can warn about an enumerator that has no case here.
void draw(QPainter &p, Picture picture)
{
    switch (picture) {
    case Picture::Reports:
        page(p, QRectF(6, 3, 20, 26), 5);
        break;
    case Picture::Census:
        person(p, QPointF(10, 11), 0.9, kGreen);
        person(p, QPointF(22, 11), 0.9, kAmber);
        // Painted last and larger, so that this figure stands in front of the other two.
        person(p, QPointF(16, 16), 1.1, kBlue);
        break;
    case Picture::Statistics: {
        p.setPen(ink(1.4));
        p.drawLine(QPointF(4, 4), QPointF(4, 28));
        p.drawLine(QPointF(4, 28), QPointF(29, 28));
        p.setPen(ink(1.0));
        const std::array<std::pair<qreal, QColor>, 4> bars{
            {{10, kBlue}, {17, kGreen}, {7, kAmber}, {21, kRed}}};
        // Bars 4.5 wide at steps of 5.5 leave gaps of 1; the fourth ends at 7 + 3 * 5.5 + 4.5 =
        // 28, just inside the axis, which ends at 29.
        qreal x = 7;
        for (const auto &[height, colour] : bars) {
            p.setBrush(colour);
            // The bar's top is found by subtracting from the axis at 28, as y grows downwards: the
            // tallest bar, 21, starts at y 7.
            p.drawRect(QRectF(x, 28 - height, 4.5, height));
            x += 5.5;
        }
        break;
    }
    case Picture::Money:
        p.setPen(ink(1.2));
        p.setBrush(QColor(0x9f, 0xd3, 0x9a));
        p.drawRect(QRectF(3, 9, 26, 15));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(5.5, 11.5, 21, 10));
        p.setBrush(kGreen);
        p.drawEllipse(QPointF(16, 16.5), 4, 4);
        p.setPen(ink(1.3, Qt::white));
        p.drawLine(QPointF(16, 13.5), QPointF(16, 19.5));
        break;
    case Picture::Supplies:
        carton(p, QRectF(4, 7, 24, 21));
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        // With no pen the two overlapping bars merge into one cross, without an outline where they
        // meet.
        p.drawRect(QRectF(13.5, 16, 5, 10));
        p.drawRect(QRectF(11, 18.5, 10, 5));
        break;
    case Picture::Scanner:
        p.setPen(ink(1.3));
        p.setBrush(QColor(0xd9, 0xe2, 0xec));
        p.drawEllipse(QPointF(16, 14), 12, 12);
        p.setBrush(kPaper);
        p.drawEllipse(QPointF(16, 14), 5.5, 5.5);
        p.setBrush(kBlue);
        // Comes after the ring and its opening, so the table passes in front of both.
        p.drawRect(QRectF(2, 13, 28, 3));
        p.setBrush(kInk);
        p.drawRect(QRectF(12, 26, 8, 3));
        break;
    case Picture::Films:
        filmStrip(p, QRectF(2, 9, 28, 14));
        break;
    case Picture::Exams:
        page(p, QRectF(5, 3, 18, 24), 4);
        p.setPen(ink(1.1));
        p.setBrush(kAmber);
        p.drawEllipse(QPointF(23, 23), 6, 6);
        p.setPen(ink(1.4, Qt::white));
        p.drawLine(QPointF(23, 19.5), QPointF(23, 26.5));
        break;
    case Picture::Interpretation:
        page(p, QRectF(4, 3, 19, 25), 4);
        pencil(p, QPointF(17, 25), 16);
        break;
    case Picture::DoctorTagging:
        person(p, QPointF(13, 10), 1.3, Qt::white);
        p.setPen(ink(1.3, kRed));
        p.drawLine(QPointF(13, 18), QPointF(13, 24));
        p.drawLine(QPointF(10, 21), QPointF(16, 21));
        p.setPen(ink(1.0));
        p.setBrush(kAmber);
        p.drawRoundedRect(QRectF(20, 18, 10, 7), 1.5, 1.5);
        break;
    case Picture::Rights:
        p.setPen(ink(1.3));
        p.setBrush(kAmber);
        p.drawEllipse(QPointF(10, 12), 6.5, 6.5);
        p.setBrush(kPaper);
        p.drawEllipse(QPointF(8.5, 10.5), 2, 2);
        p.setBrush(kAmber);
        p.drawRect(QRectF(15.5, 10.5, 13, 3));
        p.drawRect(QRectF(23, 13.5, 2.5, 4));
        p.drawRect(QRectF(26.5, 13.5, 2.5, 3));
        p.setPen(ink(2.2, kGreen));
        p.drawLine(QPointF(9, 24), QPointF(13, 28));
        p.drawLine(QPointF(13, 28), QPointF(21, 20));
        break;
    case Picture::RequestStatus:
        page(p, QRectF(4, 2, 19, 25), 4);
        clock(p, QPointF(22, 22), 7);
        break;
    case Picture::ManualPosting: {
        p.setPen(ink(1.2));
        p.setBrush(kGreen.lighter(150));
        p.drawRect(QRectF(3, 6, 22, 21));
        p.setPen(ink(0.9));
        // Rules the ledger at y 11, 15, 19 and 23, within the sheet that spans 6 to 27.
        for (qreal y = 11; y < 26; y += 4) {
            p.drawLine(QPointF(3, y), QPointF(25, y));
        }
        p.drawLine(QPointF(11, 6), QPointF(11, 27));
        pencil(p, QPointF(18, 22), 15);
        break;
    }
    case Picture::Discharge:
        p.setPen(ink(1.2));
        p.setBrush(kBlue.lighter(160));
        p.drawRect(QRectF(2, 17, 17, 5));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(3, 13.5, 6, 3.5), 1, 1);
        p.setPen(ink(1.6));
        p.drawLine(QPointF(2, 12), QPointF(2, 27));
        p.drawLine(QPointF(19, 17), QPointF(19, 27));
        p.setPen(ink(2.2, kGreen));
        p.drawLine(QPointF(20, 8), QPointF(30, 8));
        p.drawLine(QPointF(26, 4), QPointF(30, 8));
        p.drawLine(QPointF(26, 12), QPointF(30, 8));
        break;
    case Picture::FilmAdjustment:
        filmStrip(p, QRectF(2, 3, 28, 13));
        p.setPen(ink(2.4, kGreen));
        p.drawLine(QPointF(6, 24), QPointF(14, 24));
        p.drawLine(QPointF(10, 20), QPointF(10, 28));
        p.setPen(ink(2.4, kRed));
        p.drawLine(QPointF(19, 24), QPointF(27, 24));
        break;
    case Picture::FilmInventory:
        filmStrip(p, QRectF(7, 2, 20, 11));
        filmStrip(p, QRectF(4, 6, 20, 11));
        // The carton comes last and hides most of what the nearer strip has below y 13, so the
        // films seem to stand in the box.
        carton(p, QRectF(3, 13, 26, 16));
        break;
    case Picture::AssessmentStatus:
        page(p, QRectF(4, 2, 19, 25), 3);
        p.setPen(ink(1.6, kGreen));
        p.drawLine(QPointF(9, 20), QPointF(9, 25));
        p.drawLine(QPointF(7, 21.5), QPointF(11, 21.5));
        clock(p, QPointF(22, 22), 7);
        break;
    case Picture::Cancellation:
        page(p, QRectF(5, 3, 20, 26), 5);
        p.setPen(ink(3, kRed));
        p.drawLine(QPointF(8, 10), QPointF(24, 26));
        p.drawLine(QPointF(24, 10), QPointF(8, 26));
        break;
    }
}

// The names the desktop icon themes give the picture's subject, best first;
// none where no name of the themes' naming means it, and the picture is drawn.
QStringList themeNames(Picture picture)
{
    // An empty list sends pictureIcon straight to the drawing.
    switch (picture) {
    case Picture::Reports:
        return {u"x-office-document"_s};
    case Picture::Census:
        return {u"system-users"_s};
    case Picture::Statistics:
        return {u"x-office-spreadsheet"_s};
    case Picture::Money:
        return {u"accessories-calculator"_s};
    case Picture::Supplies:
        return {u"package-x-generic"_s};
    case Picture::Films:
        return {u"video-x-generic"_s};
    case Picture::Interpretation:
        return {u"accessories-text-editor"_s};
    case Picture::Rights:
        return {u"dialog-password"_s};
    case Picture::ManualPosting:
        return {u"document-edit"_s};
    case Picture::Discharge:
        return {u"system-log-out"_s};
    case Picture::Cancellation:
        return {u"edit-delete"_s};
    // Naming these cases instead of using a default lets a compiler warn when a new picture is
    // missing from this switch.
    case Picture::Scanner:
    case Picture::Exams:
    case Picture::DoctorTagging:
    case Picture::RequestStatus:
    case Picture::FilmAdjustment:
    case Picture::FilmInventory:
    case Picture::AssessmentStatus:
        break;
    }
    return {};
}

// The same picture greyed and faded, for a button the user may not press.
QPixmap faded(const QPixmap &picture)
{
    // setPixel below writes plain, not premultiplied, colour values, so the image must be in a
    // format that stores them that way.
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Squeezes the brightness into the upper half, 128 to 255: black becomes 128 and white
            // stays 255. The alpha falls to a third, 255 to 85, and transparent pixels stay
            // transparent.
            const int grey = 128 + qGray(pixel) / 2;
            image.setPixel(x, y, qRgba(grey, grey, grey, qAlpha(pixel) / 3));
        }
    }
    return QPixmap::fromImage(image);
}

} // namespace

QPixmap drawnPicture(Picture picture, int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap's content is undefined until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // kGrid is a floating-point value, so the division keeps its fraction: size 48 scales by 1.5.
    // From here on, coordinates are grid units.
    p.scale(size / kGrid, size / kGrid);
    draw(p, picture);
    return pixmap;
}

QIcon pictureIcon(Picture picture)
{
    for (const QString &name : themeNames(picture)) {
        // Asked first because fromTheme gives an empty icon for an unknown name, which would end
        // the search with a blank button. A theme icon is returned as it is, without the faded
        // copies made below.
        if (QIcon::hasThemeIcon(name)) {
            return QIcon::fromTheme(name);
        }
    }
    QIcon icon;
    // Each size is painted afresh, so lines stay sharper than in a shrunk picture. QIcon does not
    // enlarge its pixmaps, so 64 is the largest a drawn picture shows.
    for (const int size : {16, 24, 32, 48, 64}) {
        const QPixmap drawn = drawnPicture(picture, size);
        icon.addPixmap(drawn);
        icon.addPixmap(faded(drawn), QIcon::Disabled);
    }
    return icon;
}

} // namespace forms
