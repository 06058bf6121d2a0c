#include "data/models.h"

#include "data/json_text.h"

#include <QDateTime>
#include <QStringList>

namespace {

// Builds "Name(field=value, ...)".
class RecordText {
public:
    explicit RecordText(const char* record) : record_(QString::fromLatin1(record)) {}

    RecordText& add(const char* field, const QString& value)
    {
        QString escaped = value;
        escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
        return put(field, QLatin1Char('\'') + escaped + QLatin1Char('\''));
    }
    RecordText& add(const char* field, qint64 value) { return put(field, QString::number(value)); }
    RecordText& add(const char* field, double value) { return put(field, float_repr(value)); }
    template <typename T>
    RecordText& add(const char* field, const std::optional<T>& value)
    {
        return value ? add(field, *value) : put(field, QStringLiteral("None"));
    }

    QString text() const { return record_ + QLatin1Char('(') + fields_.join(QLatin1String(", ")) + QLatin1Char(')'); }

private:
    RecordText& put(const char* field, const QString& value)
    {
        fields_.append(QString::fromLatin1(field) + QLatin1Char('=') + value);
        return *this;
    }

    QString record_;
    QStringList fields_;
};

}  // namespace

User::User(std::optional<qint64> id, QString username, QString role, std::optional<QString> full_name, std::optional<QString> email,
           std::optional<QString> phone, std::optional<QString> permissions_json, qint64 active, std::optional<QString> last_login)
    : id(id), username(std::move(username)), role(std::move(role)), full_name(std::move(full_name)), email(std::move(email)),
      phone(std::move(phone)), permissions_json(std::move(permissions_json)), active(active), last_login(std::move(last_login))
{
}

QString User::to_string() const
{
    return RecordText("User")
        .add("id", id)
        .add("username", username)
        .add("role", role)
        .add("full_name", full_name)
        .add("email", email)
        .add("phone", phone)
        .add("permissions_json", permissions_json)
        .add("active", active)
        .add("last_login", last_login)
        .text();
}

Patient::Patient(std::optional<qint64> id, QString first_name, QString last_name, std::optional<QString> title, std::optional<QString> dob,
                 std::optional<qint64> age, std::optional<QString> gender, std::optional<QString> phone, std::optional<QString> email,
                 std::optional<QString> address, std::optional<qint64> collector_id, std::optional<QString> created_at)
    : id(id), first_name(std::move(first_name)), last_name(std::move(last_name)), title(std::move(title)), dob(std::move(dob)), age(age),
      gender(std::move(gender)), phone(std::move(phone)), email(std::move(email)), address(std::move(address)), collector_id(collector_id),
      created_at(std::move(created_at))
{
}

QString Patient::to_string() const
{
    return RecordText("Patient")
        .add("id", id)
        .add("first_name", first_name)
        .add("last_name", last_name)
        .add("title", title)
        .add("dob", dob)
        .add("age", age)
        .add("gender", gender)
        .add("phone", phone)
        .add("email", email)
        .add("address", address)
        .add("collector_id", collector_id)
        .add("created_at", created_at)
        .text();
}

TestCategory::TestCategory(std::optional<qint64> id, QString name, std::optional<QString> description)
    : id(id), name(std::move(name)), description(std::move(description))
{
}

QString TestCategory::to_string() const
{
    return RecordText("TestCategory").add("id", id).add("name", name).add("description", description).text();
}

DiagnosticTest::DiagnosticTest(std::optional<qint64> id, std::optional<qint64> category_id, QString name, double price,
                               std::optional<QString> unit, std::optional<double> reference_low, std::optional<double> reference_high,
                               std::optional<QString> created_at)
    : id(id), category_id(category_id), name(std::move(name)), price(price), unit(std::move(unit)), reference_low(reference_low),
      reference_high(reference_high), created_at(std::move(created_at))
{
}

QString DiagnosticTest::to_string() const
{
    return RecordText("DiagnosticTest")
        .add("id", id)
        .add("category_id", category_id)
        .add("name", name)
        .add("price", price)
        .add("unit", unit)
        .add("reference_low", reference_low)
        .add("reference_high", reference_high)
        .add("created_at", created_at)
        .text();
}

QString default_report_date()
{
    static const QString taken = [] {
        const QDateTime now = QDateTime::currentDateTime();
        const QString seconds = now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
        const int milliseconds = now.time().msec();
        return milliseconds == 0 ? seconds : seconds + QStringLiteral(".%1").arg(milliseconds * 1000, 6, 10, QLatin1Char('0'));
    }();
    return taken;
}

Report::Report(std::optional<qint64> id, qint64 patient_id, qint64 test_id, std::optional<QString> result_value,
               std::optional<QString> result_text, QString report_date, std::optional<qint64> created_by, std::optional<QString> file_path,
               std::optional<QString> created_at)
    : id(id), patient_id(patient_id), test_id(test_id), result_value(std::move(result_value)), result_text(std::move(result_text)),
      report_date(std::move(report_date)), created_by(created_by), file_path(std::move(file_path)), created_at(std::move(created_at))
{
}

QString Report::to_string() const
{
    return RecordText("Report")
        .add("id", id)
        .add("patient_id", patient_id)
        .add("test_id", test_id)
        .add("result_value", result_value)
        .add("result_text", result_text)
        .add("report_date", report_date)
        .add("created_by", created_by)
        .add("file_path", file_path)
        .add("created_at", created_at)
        .text();
}
