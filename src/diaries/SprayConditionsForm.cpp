/*
 * Edits the conditions of one spray application: start and finish times, wind speed and direction,
 * temperature, humidity, rain, equipment, field order and the applicator's contact, beside two
 * status labels. showConditions fills the boxes from a SprayConditions value without raising
 * edited, and conditions parses them back into a value, or into a problem text for the first box
 * it cannot read. showQuantity and showIncomplete only set the labels. Typing in a line edit, or a
 * choice change not made by showConditions, emits edited.
 */
#include "diaries/SprayConditionsForm.h"

#include "platform/rtl/NumberText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>

namespace fb::diaries {

namespace {

// A width of 0 leaves the edit free to grow, as the wider boxes that span several grid columns
// need.
QLineEdit* makeEdit(QWidget* parent, const char* name, int maxLength, int width)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    if (width > 0)
        edit->setFixedWidth(width);
    return edit;
}

// The blank first item means no choice, and showConditions falls back to it when the stored text
// is not in the list.
QComboBox* makeChoice(QWidget* parent, const char* name, const QStringList& items)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->addItem(QString());
    box->addItems(items);
    return box;
}

QString numberText(std::optional<double> value)
{
    // An empty optional shows as an empty box, which readNumber reads back as none.
    return value ? fb::floatToStr(*value) : QString();
}

/** A typed number, none for an empty box; false when the text is no number. */
bool readNumber(const QLineEdit* edit, std::optional<double>& value)
{
    const QString text = edit->text().trimmed();
    value.reset();
    if (text.isEmpty())
        return true;
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return false;
    value = d;
    return true;
}

/** A typed time "hh:mm" on the day, none for an empty box; false when it is no time. */
bool readTime(const QLineEdit* edit, QDate day, std::optional<QDateTime>& value)
{
    const QString text = edit->text().trimmed();
    value.reset();
    if (text.isEmpty())
        return true;
    // "7:30" is read by the first format, and "07:30" by the first or the second; "7.30" matches
    // neither and fails.
    QTime time = QTime::fromString(text, QStringLiteral("H:mm"));
    if (!time.isValid())
        time = QTime::fromString(text, QStringLiteral("HH:mm"));
    if (!time.isValid())
        return false;
    // The time is joined to the spray day, or to 1 January 1900 when that day is invalid, so
    // "07:30" with no valid day gives 1900-01-01 07:30.
    value = QDateTime(day.isValid() ? day : QDate(1900, 1, 1), time);
    return true;
}

} // namespace

SprayConditionsForm::SprayConditionsForm(QWidget* parent)
    : QGroupBox(QStringLiteral("Application Conditions"), parent)
{
    setObjectName(QStringLiteral("GroupSprayConditions"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);

    // The time boxes allow five characters, exactly "hh:mm", and the field order allows four
    // digits.
    EditSprayStart = makeEdit(this, "EditSprayStart", 5, 50);
    EditSprayFinish = makeEdit(this, "EditSprayFinish", 5, 50);
    EditWindSpeed = makeEdit(this, "EditWindSpeed", 10, 50);
    CBWindDirection = makeChoice(this, "CBWindDirection", data::compassPoints());
    EditTemperature = makeEdit(this, "EditTemperature", 10, 50);
    EditHumidity = makeEdit(this, "EditHumidity", 10, 50);
    CBRain = makeChoice(this, "CBRain", data::rainLevels());
    EditEquipment = makeEdit(this, "EditEquipment", 50, 0);
    EditPaddockOrder = makeEdit(this, "EditPaddockOrder", 4, 40);
    EditApplicatorAddress = makeEdit(this, "EditApplicatorAddress", 100, 0);
    EditApplicatorPhone = makeEdit(this, "EditApplicatorPhone", 30, 0);
    for (QLineEdit* time : {EditSprayStart, EditSprayFinish})
        time->setPlaceholderText(QStringLiteral("hh:mm"));
    LabelSprayQuantity = new QLabel(this);
    LabelSprayQuantity->setObjectName(QStringLiteral("LabelSprayQuantity"));
    LabelSprayIncomplete = new QLabel(this);
    LabelSprayIncomplete->setObjectName(QStringLiteral("LabelSprayIncomplete"));

    // Each caption goes in its own grid column and its box in the next one, so the row-0 pairs
    // start at even columns.
    const auto add = [this, grid](int row, int column, const char* caption, QWidget* box,
                                  int span = 1) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), this), row, column);
        grid->addWidget(box, row, column + 1, 1, span);
    };
    add(0, 0, "Start", EditSprayStart);
    add(0, 2, "Finish", EditSprayFinish);
    add(0, 4, "Wind (km/h)", EditWindSpeed);
    add(0, 6, "From", CBWindDirection);
    add(0, 8, "Temp (\u00B0C)", EditTemperature);
    add(0, 10, "Humidity (%)", EditHumidity);
    add(0, 12, "Rain", CBRain);
    add(0, 14, "Field Order", EditPaddockOrder);
    add(1, 0, "Equipment", EditEquipment, 3);
    add(1, 4, "Applicator Address", EditApplicatorAddress, 7);
    add(1, 12, "Phone", EditApplicatorPhone, 3);
    // The two labels share column 16, and column 17 takes all spare width, so the boxes keep their
    // widths.
    grid->addWidget(LabelSprayQuantity, 0, 16);
    grid->addWidget(LabelSprayIncomplete, 1, 16);
    grid->setColumnStretch(17, 1);

    // textEdited fires only for typing, not for setText, so showConditions needs no guard for
    // these boxes.
    for (QLineEdit* edit :
         {EditSprayStart, EditSprayFinish, EditWindSpeed, EditTemperature, EditHumidity,
          EditEquipment, EditPaddockOrder, EditApplicatorAddress, EditApplicatorPhone})
        connect(edit, &QLineEdit::textEdited, this, [this] { Q_EMIT edited(); });
    // currentIndexChanged also fires when the index is set from code, so m_showing keeps
    // showConditions from raising edited.
    for (QComboBox* box : {CBWindDirection, CBRain})
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_showing)
                Q_EMIT edited();
        });
}

void SprayConditionsForm::showConditions(const data::SprayConditions& c)
{
    // m_showing stays true until this method returns, covering every setCurrentIndex call below.
    const QScopedValueRollback<bool> quiet(m_showing, true);
    const auto time = [](const std::optional<QDateTime>& at) {
        return at ? at->time().toString(QStringLiteral("HH:mm")) : QString();
    };
    EditSprayStart->setText(time(c.start));
    EditSprayFinish->setText(time(c.finish));
    EditWindSpeed->setText(numberText(c.windSpeed));
    // A text not in the list gives findText -1, which max turns into the blank item.
    CBWindDirection->setCurrentIndex(std::max(0, CBWindDirection->findText(c.windDirection)));
    EditTemperature->setText(numberText(c.temperature));
    EditHumidity->setText(numberText(c.humidity));
    CBRain->setCurrentIndex(std::max(0, CBRain->findText(c.rain)));
    EditEquipment->setText(c.equipment);
    EditPaddockOrder->setText(c.paddockOrder ? QString::number(*c.paddockOrder) : QString());
    EditApplicatorAddress->setText(c.applicatorAddress);
    EditApplicatorPhone->setText(c.applicatorPhone);
}

// The boxes are checked in a fixed order, and the first failure writes problem and returns no
// value; problem is left untouched on success.
std::optional<data::SprayConditions> SprayConditionsForm::conditions(QDate sprayDay,
                                                                     QString& problem) const
{
    data::SprayConditions c;
    const auto fail = [&problem](const QString& why) {
        problem = why;
        return std::optional<data::SprayConditions>();
    };
    if (!readTime(EditSprayStart, sprayDay, c.start))
        return fail(QStringLiteral("The start time must be written hh:mm, such as 07:30."));
    if (!readTime(EditSprayFinish, sprayDay, c.finish))
        return fail(QStringLiteral("The finish time must be written hh:mm, such as 09:15."));
    if (!readNumber(EditWindSpeed, c.windSpeed))
        return fail(QStringLiteral("The wind speed must be a number of km/h."));
    if (!readNumber(EditTemperature, c.temperature))
        return fail(QStringLiteral("The temperature must be a number of degrees."));
    if (!readNumber(EditHumidity, c.humidity))
        return fail(QStringLiteral("The humidity must be a number of per cent."));
    std::optional<double> order;
    // A fraction such as "2.5" is refused as a field order, while "3" or an empty box passes.
    if (!readNumber(EditPaddockOrder, order) || (order && *order != std::floor(*order)))
        return fail(QStringLiteral("The field order must be a whole number, 1 for the first "
                                   "field of the day."));
    if (order)
        c.paddockOrder = int(std::clamp(*order, -1.0, 9999.0));
    c.windDirection = CBWindDirection->currentText();
    c.rain = CBRain->currentText();
    c.equipment = EditEquipment->text().trimmed();
    c.applicatorAddress = EditApplicatorAddress->text().trimmed();
    c.applicatorPhone = EditApplicatorPhone->text().trimmed();
    // data::conditionsProblem judges the filled value as a whole after every box has been read.
    if (QString why = data::conditionsProblem(c); !why.isEmpty())
        return fail(why);
    return c;
}

void SprayConditionsForm::showQuantity(std::optional<double> quantity)
{
    // Shown with two decimals, so 3.5 reads "Quantity applied: 3.50"; no quantity empties the
    // label.
    LabelSprayQuantity->setText(quantity ? QStringLiteral("Quantity applied: ") +
                                               QString::number(*quantity, 'f', 2)
                                         : QString());
}

void SprayConditionsForm::showIncomplete(int count, int dated)
{
    // For example, 2 and 10 give "Incomplete spray records: 2 of 10".
    LabelSprayIncomplete->setText(
        QStringLiteral("Incomplete spray records: %1 of %2").arg(count).arg(dated));
}

} // namespace fb::diaries
