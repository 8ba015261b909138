#pragma once

#include "data/SprayConditions.h"

#include <QGroupBox>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace fb::diaries {

/**
 * The application conditions of the spray diary's current row, under its grid: times, wind,
 * temperature, humidity, rain, equipment, the field's place in the day and the applicator's
 * address and phone, with the quantity applied (rate times area) beside them.
 */
class SprayConditionsForm : public QGroupBox
{
    Q_OBJECT

public:
    explicit SprayConditionsForm(QWidget* parent);

    /** Shows conditions without counting as an edit. */
    void showConditions(const data::SprayConditions& conditions);
    /**
     * The conditions as typed, the times on the given day; what cannot be read is said in
     * problem (and none given back).
     */
    std::optional<data::SprayConditions> conditions(QDate sprayDay, QString& problem) const;
    /** "Quantity applied" and its value, empty text for none. */
    void showQuantity(std::optional<double> quantity);
    /** The count of the crop's incomplete records. */
    void showIncomplete(int count, int dated);

    QLineEdit* EditSprayStart;
    QLineEdit* EditSprayFinish;
    QLineEdit* EditWindSpeed;
    QComboBox* CBWindDirection;
    QLineEdit* EditTemperature;
    QLineEdit* EditHumidity;
    QComboBox* CBRain;
    QLineEdit* EditEquipment;
    QLineEdit* EditPaddockOrder;
    QLineEdit* EditApplicatorAddress;
    QLineEdit* EditApplicatorPhone;
    QLabel* LabelSprayQuantity;
    QLabel* LabelSprayIncomplete;

Q_SIGNALS:
    /** The user changed a box. */
    void edited();

private:
    bool m_showing = false;
};

} // namespace fb::diaries
