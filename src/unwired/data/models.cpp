/*
 * Fills the record types from their constructor arguments and writes a record as one line of text
 * for reading. The to_string methods share one builder, which picks the form by a field's type:
 * text is quoted and escaped, numbers stand bare, and an empty optional reads None. The fields are
 * listed by hand in these methods, so a new field shows up only once it has its own add call. The
 * code also supplies a default report date, which is fixed at its first use.
 */
#include "unwired/data/models.h"

#include "core/number_text.h"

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
        // Backslashes are doubled first; the other way round, the backslash put before a quote
        // would be doubled as well. The text it's comes out as 'it\'s'.
        escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
        return put(field, QLatin1Char('\'') + escaped + QLatin1Char('\''));
    }
    // A plain int would suit this overload and the double one equally well and would not compile,
    // so callers pass exactly qint64 or double.
    RecordText& add(const char* field, qint64 value) { return put(field, QString::number(value)); }
    RecordText& add(const char* field, double value) { return put(field, float_repr(value)); }
    // Hands a held value to the overload for its type, so an optional number prints like a plain
    // one. An optional holding empty text prints as '' and an empty optional as None without
    // quotes, which keeps the two apart.
    template <typename T>
    RecordText& add(const char* field, const std::optional<T>& value)
    {
        return value ? add(field, *value) : put(field, QStringLiteral("None"));
    }

    // Joining at the end leaves no comma after the last field; without fields the result is the
    // name and "()".
    QString text() const { return record_ + QLatin1Char('(') + fields_.join(QLatin1String(", ")) + QLatin1Char(')'); }

private:
    // Returns the builder itself so that calls can be chained. The temporary builder in a
    // to_string method lives until the end of that statement, long enough for text() to copy the
    // result out.
    RecordText& put(const char* field, const QString& value)
    {
        fields_.append(QString::fromLatin1(field) + QLatin1Char('=') + value);
        return *this;
    }

    QString record_;
    QStringList fields_;
};

}  // namespace

// The parameters are named given_* so that none hides the field it fills.
User::User(std::optional<qint64> given_id, QString given_username, QString given_role,
           std::optional<QString> given_full_name, std::optional<QString> given_email,
           std::optional<QString> given_phone, std::optional<QString> given_permissions_json, qint64 given_active,
           std::optional<QString> given_last_login)
    : id(given_id), username(std::move(given_username)), role(std::move(given_role)),
      full_name(std::move(given_full_name)), email(std::move(given_email)), phone(std::move(given_phone)),
      permissions_json(std::move(given_permissions_json)), active(given_active), last_login(std::move(given_last_login))
{}

// active is a number, so it prints as active=1 and not as true. permissions_json prints as quoted
// text, with its double quotes unchanged and its backslashes doubled.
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

// Neighbouring parameters often share a type, such as first and last name or phone, e-mail and
// address, so swapped arguments still compile. age is stored as given and is not worked out from
// dob.
Patient::Patient(std::optional<qint64> given_id, QString given_first_name, QString given_last_name,
                 std::optional<QString> given_title, std::optional<QString> given_dob, std::optional<qint64> given_age,
                 std::optional<QString> given_gender, std::optional<QString> given_phone,
                 std::optional<QString> given_email, std::optional<QString> given_address,
                 std::optional<qint64> given_collector_id, std::optional<QString> given_created_at)
    : id(given_id), first_name(std::move(given_first_name)), last_name(std::move(given_last_name)),
      title(std::move(given_title)), dob(std::move(given_dob)), age(given_age), gender(std::move(given_gender)),
      phone(std::move(given_phone)), email(std::move(given_email)), address(std::move(given_address)),
      collector_id(given_collector_id), created_at(std::move(given_created_at))
{}

// The name, birth date and contact details appear in full, which matters wherever this text is
// shown or kept.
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

TestCategory::TestCategory(std::optional<qint64> given_id, QString given_name, std::optional<QString> given_description)
    : id(given_id), name(std::move(given_name)), description(std::move(given_description))
{}

// A category named Blood with neither id nor description gives TestCategory(id=None, name='Blood',
// description=None).
QString TestCategory::to_string() const
{
    return RecordText("TestCategory").add("id", id).add("name", name).add("description", description).text();
}

// The two reference bounds are optional separately, so a range may be open at one end. They and
// the price are stored as given.
DiagnosticTest::DiagnosticTest(std::optional<qint64> given_id, std::optional<qint64> given_category_id,
                               QString given_name, double given_price, std::optional<QString> given_unit,
                               std::optional<double> given_reference_low, std::optional<double> given_reference_high,
                               std::optional<QString> given_created_at)
    : id(given_id), category_id(given_category_id), name(std::move(given_name)), price(given_price),
      unit(std::move(given_unit)), reference_low(given_reference_low), reference_high(given_reference_high),
      created_at(std::move(given_created_at))
{}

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

// The static is filled at the first call and returned unchanged afterwards, so reports dated by it
// within one run share that moment. C++ runs such an initialiser once, even when several threads
// arrive together.
QString default_report_date()
{
    static const QString taken = [] {
        const QDateTime now = QDateTime::currentDateTime();
        const QString seconds = now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
        const int milliseconds = now.time().msec();
        // The fraction is written as six digits of microseconds: 45 ms gives 45 * 1000 = 45000,
        // padded to ".045000". At exactly 0 ms it is left out, so the text has 19 or 26
        // characters.
        return milliseconds == 0 ? seconds
                                 : seconds + QStringLiteral(".%1").arg(milliseconds * 1000, 6, 10, QLatin1Char('0'));
    }();
    return taken;
}

// patient_id and test_id are required and of the same type side by side, so a swap would compile
// unnoticed. The report's own id may be empty.
Report::Report(std::optional<qint64> given_id, qint64 given_patient_id, qint64 given_test_id,
               std::optional<QString> given_result_value, std::optional<QString> given_result_text,
               QString given_report_date, std::optional<qint64> given_created_by,
               std::optional<QString> given_file_path, std::optional<QString> given_created_at)
    : id(given_id), patient_id(given_patient_id), test_id(given_test_id), result_value(std::move(given_result_value)),
      result_text(std::move(given_result_text)), report_date(std::move(given_report_date)),
      created_by(given_created_by), file_path(std::move(given_file_path)), created_at(std::move(given_created_at))
{}

// result_value is text and prints in quotes even when it holds digits, as in result_value='5.4',
// while patient_id=12 stands bare.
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
