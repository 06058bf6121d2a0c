/*
 * Lays a report out over pages by measuring its sections and filling page bodies from the top
 * down. paginate() builds one Paginator for a single run, which prepares and measures the sections
 * first, then places result groups, notes and signatures in that order, and numbers the pages
 * last. The placing steps share body_, the page being filled, and remaining_h_, the height left on
 * it; flush_page() closes that page and opens the next with the repeated top section. Height for
 * the repeated bottom sections is set aside beforehand, so they are appended when a page closes.
 * GroupSplitter works on the same state through the PageFiller interface.
 */
#include "render/page/pagination.h"

#include "render/page/identity_line.h"
#include "render/page/notes_block.h"
#include "render/page/page_geometry.h"
#include "render/page/pathologist_block.h"
#include "render/page/section_settings.h"
#include "render/page/text_slice.h"
#include "render/patient/patient_block.h"
#include "render/render_helpers.h"
#include "render/results/group_measure.h"
#include "render/results/group_splitter.h"
#include "render/results/range_patient.h"
#include "render/results/result_table_style.h"
#include "render/results/table_columns.h"
#include "render/settings_values.h"

#include <QImage>
#include <QPainter>

#include <functional>
#include <utility>

namespace {

// The height a section painter uses, painted onto a scratch image.
double painted_height(const std::function<double(QPainter&)>& paint)
{
    // One pixel is enough, because the returned height is all that is kept and drawing outside the
    // image is clipped.
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    return paint(painter);
}

QStringList name_list(const QVariantMap& options, const QString& key)
{
    QStringList names;
    // A missing key gives an invalid variant whose list is empty, so the result is then an empty
    // list rather than an error.
    for (const QVariant& entry : options.value(key).toList()) names.append(entry.toString());
    return names;
}

// One object serves one run(), which empties rows_ and fills pages_. The private base lets members
// pass *this to GroupSplitter as a PageFiller while outside code sees run() alone.
class Paginator : private PageFiller {
public:
    Paginator(const Json& styling, const std::optional<ReportHeading>& report, QList<ResultRow> rows,
              SigningPathologists pathologists, const QVariantMap& layout, bool design_mode);
    QList<PageDescriptor> run();

private:
    void prepare_sections();
    void place_group(const TestGroup& group);
    void place_notes();
    void place_signatures();
    QList<PageBodySection> take_last_rows();
    double section_height(const PageBodySection& section) const;
    void flush_page();
    void append(const PageBodySection& section) override { body_.append(section); }
    double remaining() const override { return remaining_h_; }
    // Charges a section together with the gap below it: a height of 30 with a spacing of 10 takes
    // 40.
    void use(double height) override { remaining_h_ -= height + sp_; }
    void next_page() override { flush_page(); }
    // The room of a page after the first, which is what flush_page() leaves in remaining_h_.
    double fresh_room() const override { return usable_h_repeat_; }
    double spacing() const override { return sp_; }
    PageBodySection section(const QString& type, const QVariantMap& settings) const;

    std::optional<ReportHeading> report_;
    QList<ResultRow> rows_;
    SigningPathologists pathologists_;
    bool design_mode_;

    // prepare_sections() writes computed values into the patient, notes and signature maps, so
    // sections of those types must be built after that.
    QVariantMap header_, footer_, patient_, content_, notes_, pathologist_, watermark_;
    // Members are initialised in declaration order: geometry_ reads header_ and footer_ above it,
    // and the sizes and hidden_ below are computed from it. Moving one of them past another would
    // read an unset value.
    PageGeometry geometry_;
    double sp_, usable_h_, usable_w_;
    QStringList hidden_, repeat_types_;
    // Heights without the spacing below them. Zero means the section is not to be printed, and the
    // placing code tests for that.
    double pat_h_ = 0, notes_h_ = 0, path_h_ = 0;
    // Continuation pages without the patient block name the patient on a line of their own.
    QString identity_;
    // Sections repeated on the pages: the patient block above the content, notes and signatures
    // below it.
    QList<PageBodySection> top_static_, bottom_static_;
    double usable_h_repeat_ = 0, remaining_h_ = 0;
    QList<PageBodySection> body_;
    QList<PageDescriptor> pages_;
};

Paginator::Paginator(const Json& styling, const std::optional<ReportHeading>& report, QList<ResultRow> rows,
                     SigningPathologists pathologists, const QVariantMap& layout, bool design_mode)
    : report_(report), rows_(std::move(rows)), pathologists_(std::move(pathologists)), design_mode_(design_mode),
      header_(PaginationManager::_extract_header_settings(styling)),
      footer_(PaginationManager::_extract_footer_settings(styling)),
      patient_(PaginationManager::_extract_patient_settings(styling)),
      content_(PaginationManager::_extract_content_settings(styling)),
      notes_(PaginationManager::_extract_notes_settings(styling)),
      pathologist_(PaginationManager::_extract_pathologist_settings(styling)),
      watermark_(PaginationManager::_extract_watermark_settings(styling)),
      geometry_(page_geometry(layout, header_, footer_, setting_number(layout, QStringLiteral("page_margin_top"), 20),
                              setting_number(layout, QStringLiteral("page_margin_bottom"), 20))),
      sp_(geometry_.section_spacing), usable_h_(geometry_.body_bottom() - geometry_.body_top()),
      usable_w_(geometry_.body_width()), hidden_(geometry_.hidden_sections)
{
    // Without a report the rows get a default patient.
    const RangePatient patient = report_ ? RangePatient::of_report(*report_) : RangePatient{};
    for (ResultRow& row : rows_) row.patient = patient;
    for (const QString& type : name_list(layout, QStringLiteral("static_sections"))) {
        if (type == QLatin1String("patient") || type == QLatin1String("notes")
            || type == QLatin1String("pathologist")) {
            // Other names are ignored, so a bottom section can later be taken as either notes or
            // signatures. A name listed twice does no harm, since the list is asked only whether
            // it contains a type.
            repeat_types_.append(type);
        }
    }
}

PageBodySection Paginator::section(const QString& type, const QVariantMap& settings) const
{
    PageBodySection s;
    s.type = type;
    s.settings = settings;
    // The report and the signatories travel with the section itself, and are left unset on the
    // types that do not draw them.
    if (type == QLatin1String("patient")) s.report = report_;
    if (type == QLatin1String("pathologist")) s.pathologists = pathologists_;
    return s;
}

void Paginator::prepare_sections()
{
    const QString result_text = report_ ? report_->remarks.trimmed() : QString();
    // Remarks of the report replace the template's own notes text. Remarks that is_empty() counts
    // as empty, though not blank, blank the notes; without remarks the template text stays.
    if (!result_text.isEmpty()) {
        notes_.insert(QStringLiteral("notes_text"), is_empty(result_text) ? QString() : result_text);
    }
    notes_.insert(QStringLiteral("_design_mode"), design_mode_);
    pathologist_.insert(QStringLiteral("_design_mode"), design_mode_);

    if (!hidden_.contains(QStringLiteral("patient")) && (report_ || design_mode_)) {
        const ReportHeading measured_on = report_ ? *report_ : PaginationManager::design_sample_report();
        const double measured = PageRenderer::measure_patient_info(patient_, measured_on, usable_w_);
        // The configured height is a minimum: 80 configured and 96 measured gives 96. The result
        // goes back into the settings so that the block carries the same height that is reserved
        // here.
        pat_h_ = std::max(setting_number(patient_, QStringLiteral("height"), 80), measured);
        patient_.insert(QStringLiteral("height"), pat_h_);
    }

    if (design_mode_) {
        if (rows_.isEmpty()) {
            rows_ = PaginationManager::design_sample_rows();
        } else if (std::none_of(rows_.begin(), rows_.end(),
                                [](const ResultRow& r) { return !r.interpretation_text.trimmed().isEmpty(); })) {
            // One row with an interpretation is enough to make that part of the table visible in
            // design mode, so the first row gets a sample when none has its own.
            ResultRow& first = rows_.first();
            first.interpretation_text = QStringLiteral("Sample Interpretation (Design Mode)");
            const QString test_name = first.test_name.trimmed();
            first.interpretation_name = test_name.isEmpty() ? QStringLiteral("Test") : test_name;
        }
    }

    // Notes and signatures are measured by painting them, so the space reserved is the space drawn.
    if (!hidden_.contains(QStringLiteral("notes"))) {
        const double nominal = setting_number(notes_, QStringLiteral("height"), 60);
        notes_h_ = painted_height(
            [&](QPainter& p) { return PageRenderer::render_notes(p, QRectF(0, 0, usable_w_, nominal), notes_); });
    }
    if (!hidden_.contains(QStringLiteral("pathologist")) && (!pathologists_.isEmpty() || design_mode_)) {
        const double nominal = setting_number(pathologist_, QStringLiteral("height"), 80);
        path_h_ = painted_height([&](QPainter& p) {
            return PageRenderer::render_pathologist(p, QRectF(0, 0, usable_w_, nominal), pathologist_, pathologists_);
        });
    }

    // Sections join the repeated lists only if they have a height, and notes go in before
    // signatures because the list order is the order on the page.
    if (pat_h_ > 0 && repeat_types_.contains(QStringLiteral("patient")))
        top_static_.append(section(QStringLiteral("patient"), patient_));
    if (notes_h_ > 0 && repeat_types_.contains(QStringLiteral("notes")))
        bottom_static_.append(section(QStringLiteral("notes"), notes_));
    if (path_h_ > 0 && repeat_types_.contains(QStringLiteral("pathologist"))) {
        bottom_static_.append(section(QStringLiteral("pathologist"), pathologist_));
    }
    // The top list holds the patient block or nothing, so its height needs no loop.
    const double top_static_h = top_static_.isEmpty() ? 0 : pat_h_ + sp_;
    // With the patient block repeated, identity_ stays empty and takes no height on later pages.
    if (top_static_.isEmpty()) {
        if (report_) {
            identity_ = patient_identity(*report_);
        } else if (design_mode_) {
            identity_ = patient_identity(PaginationManager::design_sample_report());
        }
    }
    const double identity_h = identity_.isEmpty() ? 0 : kIdentityLineHeight + sp_;
    double bottom_static_h = 0;
    for (const PageBodySection& s : bottom_static_)
        bottom_static_h += (s.type == QLatin1String("notes") ? notes_h_ : path_h_) + sp_;
    // Worked example: a body of 900, a patient block of 96, repeated notes of 60 and a spacing of
    // 10. If the patient block repeats too, later pages have 900 - 106 - 70 = 724. The first page
    // starts at 900 - 70 = 830 and drops to the same 724 once its patient block is placed below.
    usable_h_repeat_ = usable_h_ - top_static_h - identity_h - bottom_static_h;
    remaining_h_ = usable_h_ - bottom_static_h;
    // The first page gets the patient block whether or not it repeats, so top_static_ is not added
    // to it; flush_page() does that from the second page on.
    if (pat_h_ > 0) {
        append(section(QStringLiteral("patient"), patient_));
        remaining_h_ -= pat_h_ + sp_;
    }
}

void Paginator::place_notes()
{
    // Notes that fit whole keep their settings free of a slice, which is the usual case.
    if (notes_h_ + sp_ <= remaining_h_) {
        append(section(QStringLiteral("notes"), notes_));
        remaining_h_ -= notes_h_ + sp_;
        return;
    }
    // Remarks longer than the space left go on from page to page, cut between two lines.
    const PageRenderer::NotesPadding pad = PageRenderer::notes_padding(notes_);
    const auto document = PageRenderer::notes_document(notes_, usable_w_);
    // The cuts are heights in the document at which it may be divided between lines; the last one
    // is treated as the end of the text.
    const QList<double> cuts = line_cuts(*document);
    TextSlice slice;
    bool fresh_page = false;
    while (true) {
        // Room for text alone: with 200 left, a spacing of 10 and a padding of 8 above and below,
        // 174 remains.
        const double room = remaining_h_ - sp_ - pad.top - pad.bottom;
        std::optional<double> cut = last_cut_within(cuts, slice.from, room);
        // Not even one line fits, so the text moves to a new page. The flag allows this once per
        // part; without it, a line taller than a page would flush pages forever.
        if (!cut && !fresh_page) {
            flush_page();
            fresh_page = true;
            continue;
        }
        // A single line taller than a whole page is printed on its own rather than lost.
        if (!cut) cut = *std::find_if(cuts.begin(), cuts.end(), [&](double c) { return c > slice.from; });
        // The final part is left without an end, and that is how the loop below and
        // take_last_rows() recognise it.
        slice.to = *cut >= cuts.last() ? std::nullopt : cut;
        PageBodySection part = section(QStringLiteral("notes"), notes_);
        // The slice goes into the part's own copy of the settings, so notes_ keeps describing the
        // whole text for later measuring.
        slice.store_in(part.settings);
        append(part);
        remaining_h_ -= slice.height(*document) + pad.top + pad.bottom + sp_;
        // The page stays open after the final part, so the signatures can follow on it.
        if (!slice.to) return;
        flush_page();
        fresh_page = true;
        slice.from = *slice.to;
    }
}

void Paginator::flush_page()
{
    // The height of these sections was never offered to the content, so they always have their
    // place here.
    body_.append(bottom_static_);
    pages_.append(PaginationManager::_make_page(header_, footer_, body_, watermark_, geometry_.margin_top,
                                                geometry_.margin_bottom));
    // The first page carries the patient block itself when there is one, so the identity line
    // starts with the second.
    if (pages_.size() > 1) pages_.last().identity = identity_;
    // The next page begins with the repeated top section already in its body, and usable_h_repeat_
    // has its height taken off.
    body_ = top_static_;
    remaining_h_ = usable_h_repeat_;
}

double Paginator::section_height(const PageBodySection& s) const
{
    // Notes are measured over the slice stored in the section, so a part counts for its own lines
    // plus padding. Other sections are measured as result tables; the callers pass no further
    // types.
    if (s.type == QLatin1String("notes")) {
        const PageRenderer::NotesPadding pad = PageRenderer::notes_padding(notes_);
        return TextSlice::of(s.settings).height(*PageRenderer::notes_document(notes_, usable_w_)) + pad.top
               + pad.bottom;
    }
    return PaginationManager::measure_table_chunk(s.settings, s.group_name, s.rows.list(), usable_w_, s.row_start_idx,
                                                  s.show_title, s.continued);
}

// The signatures never stand alone on the last page: when they do not fit after the last rows,
// those rows go over with them.
void Paginator::place_signatures()
{
    if (path_h_ + sp_ > remaining_h_) {
        // The rows must be taken before the flush, which hands body_ over to the finished page.
        const QList<PageBodySection> carried = take_last_rows();
        flush_page();
        for (const PageBodySection& s : carried) {
            append(s);
            // No new check for room is needed, as take_last_rows() hands over only what fits
            // beside the signatures.
            remaining_h_ -= section_height(s) + sp_;
        }
    }
    append(section(QStringLiteral("pathologist"), pathologist_));
    remaining_h_ -= path_h_ + sp_;
}

// The end of this page's body that can go over to the next with the signatures: the last row
// of the last table (the whole table when it holds one row, titles and all), the remarks whole,
// or the last line of remarks that run on from earlier pages. Nothing when there is no such
// part, or when it would not fit on a fresh page with the signatures.
QList<PageBodySection> Paginator::take_last_rows()
{
    // On later pages the leading repeated sections do not count as content and must not be carried
    // along, or the next page would show them twice.
    const qsizetype own_from = pages_.isEmpty() ? 0 : top_static_.size();
    if (body_.size() <= own_from) return {};
    PageBodySection& last = body_.last();
    // What a fresh page leaves beside the signatures: 724 less 90 for them and 10 for spacing is
    // 624. The part carried over must fit in that with its own gap.
    const double room = usable_h_repeat_ - path_h_ - sp_;
    if (last.type == QLatin1String("content") && !last.rows.isEmpty()) {
        // In a titration table, neighbouring rows with the same parameter group form one unit that
        // must not be torn apart. The first row decides for the whole table.
        const bool titration = last.rows.first().report_type.trimmed() == QLatin1String("titration");
        const auto unit_key = [&](const ResultRow& row) {
            return titration ? row.parameter_group.trimmed() : QString();
        };
        // Index of the first row to move. For groups A A B B B it starts at 4 and walks back to 2,
        // so all of B moves; in an ordinary table it stays on the last row.
        qsizetype tail = last.rows.size() - 1;
        while (titration && tail > 0 && unit_key(last.rows.at(tail - 1)) == unit_key(last.rows.last())) --tail;
        if (tail == 0) {
            if (section_height(last) + sp_ > room) return {};
            // Copied first, because last refers into body_ and is gone after removeLast().
            const PageBodySection whole = last;
            body_.removeLast();
            return {whole};
        }
        PageBodySection moved = last;
        moved.rows = last.rows.mid(tail);
        // The title stays with the rows left behind, and the moved part is marked as a
        // continuation.
        moved.show_title = false;
        moved.continued = true;
        // Stripes count units, not rows, in a titration table. With rows A A B C and C moving, two
        // units precede it, so a table starting at index 0 continues at 2; an ordinary table would
        // continue at 3.
        int units_before = 0;
        QString previous;
        for (qsizetype i = 0; i < tail; ++i) {
            if (!titration || i == 0 || unit_key(last.rows.at(i)) != previous) ++units_before;
            previous = unit_key(last.rows.at(i));
        }
        moved.row_start_idx = last.row_start_idx + units_before;
        // Checked before the table is shortened, so giving up here leaves the page as it was.
        if (section_height(moved) + sp_ > room) return {};
        last.rows = last.rows.mid(0, tail);
        return {moved};
    }
    if (last.type == QLatin1String("notes")) {
        const TextSlice slice = TextSlice::of(last.settings);
        if (slice.to) return {};
        if (slice.starts_at_top()) {
            if (section_height(last) + sp_ > room) return {};
            const PageBodySection whole = last;
            body_.removeLast();
            return {whole};
        }
        // Rebuilt from the same settings and width as in place_notes(), so the cuts agree with the
        // offsets stored in the slice.
        const QList<double> cuts = line_cuts(*PageRenderer::notes_document(notes_, usable_w_));
        // The start of the last line, which goes over; the lines before it stay.
        std::optional<double> last_line;
        for (const double cut : cuts) {
            // Keeps the largest cut strictly inside the slice. With cuts at 20, 40, 60 and 80 and
            // a slice from 40, that is 60, and the line from 60 to 80 moves. A slice from 60 holds
            // one line and has no such cut, so nothing moves.
            if (cut > slice.from && cut < cuts.last()) last_line = cut;
        }
        if (!last_line) return {};
        PageBodySection moved = last;
        TextSlice{*last_line, std::nullopt}.store_in(moved.settings);
        if (section_height(moved) + sp_ > room) return {};
        // The part that stays now ends exactly where the moved one begins, so no line is lost or
        // printed twice.
        TextSlice{slice.from, *last_line}.store_in(last.settings);
        return {moved};
    }
    return {};
}

void Paginator::place_group(const TestGroup& group)
{
    PageBodySection content = section(QStringLiteral("content"), content_);
    content.group_name = group.name;
    GroupSplitter splitter(*this, content, group, usable_w_);
    const double group_height = splitter.whole_height();
    // The bare height decides, so the gap charged below can take remaining_h_ under zero, by at
    // most one spacing.
    if (group_height <= remaining_h_) {
        content.rows = group.rows;
        append(content);
        remaining_h_ -= group_height + sp_;
        return;
    }
    // A group without rows has nothing to split and is left out when it does not fit.
    if (group.rows.isEmpty()) return;
    // The splitter fills and flushes pages through this object, so body_ and remaining_h_ are
    // current again when it returns.
    splitter.place();
}

QList<PageDescriptor> Paginator::run()
{
    prepare_sections();
    if (!hidden_.contains(QStringLiteral("content"))) {
        const ResultTableStyle style = ResultTableStyle::from_settings(content_);
        // The rows are let go as they are grouped, so that each row is held once while its
        // group takes its column shares.
        for (TestGroup& group : PaginationManager::_group_parameters(std::exchange(rows_, {}), report_)) {
            group.rows = PaginationManager::with_one_interpretation(std::move(group.rows));
            // Done over the complete group before placing, since place_group() may split the rows
            // over several pages.
            keep_column_shares(group.rows, style, PaginationManager::table_width(content_, usable_w_));
            place_group(group);
            // Placed, the group's rows live on packed in its sections only.
            group.rows = {};
        }
    }
    // Notes come before signatures because take_last_rows() looks at the last section of the body
    // to find what to carry over. Repeated sections are skipped here, as they are added when pages
    // close.
    if (notes_h_ > 0 && !repeat_types_.contains(QStringLiteral("notes"))) place_notes();
    if (path_h_ > 0 && !repeat_types_.contains(QStringLiteral("pathologist"))) place_signatures();
    body_.append(bottom_static_);
    // A body left empty after earlier pages adds no page, while a report with nothing to print
    // still gives one.
    if (!body_.isEmpty() || pages_.isEmpty()) {
        pages_.append(PaginationManager::_make_page(header_, footer_, body_, watermark_, geometry_.margin_top,
                                                    geometry_.margin_bottom));
        if (pages_.size() > 1) pages_.last().identity = identity_;
    }
    // Numbers are set here because the total is not known until the last page is closed.
    const int total = static_cast<int>(pages_.size());
    for (int i = 0; i < total; ++i) {
        pages_[i].page_number = i + 1;
        pages_[i].total_pages = total;
    }
    return pages_;
}

}  // namespace

namespace PaginationManager {

QList<PageDescriptor> paginate(const Json& settings, const std::optional<ReportHeading>& report, QList<ResultRow> rows,
                               SigningPathologists pathologists, const QVariantMap& layout_options, bool design_mode)
{
    // The Paginator is a temporary: its state lives for this one call.
    return Paginator(settings, report, std::move(rows), std::move(pathologists), layout_options, design_mode).run();
}

QList<PageDescriptor> paginate(const Json& settings, const std::optional<ReportHeading>& report, Records parameters,
                               SigningPathologists pathologists, const QVariantMap& layout_options, bool design_mode)
{
    // Reads the maps into rows, then takes the same path as the overload above.
    return paginate(settings, report, result_rows_from_records(parameters), std::move(pathologists), layout_options,
                    design_mode);
}

PageDescriptor _make_page(const QVariantMap& hdr, const QVariantMap& ftr, const QList<PageBodySection>& body,
                          const QVariantMap& watermark, double mt, double mb)
{
    PageDescriptor page;
    page.header = hdr;
    page.footer = ftr;
    page.body = body;
    page.watermark = watermark;
    page.margin_top = mt;
    page.margin_bottom = mb;
    return page;
}

ReportHeading design_sample_report()
{
    ReportHeading sample;
    sample.whole_name = QStringLiteral("John Doe");
    sample.age = QStringLiteral("30");
    sample.gender = QStringLiteral("Male");
    sample.doctor_name = QStringLiteral("Dr. Sample");
    sample.sample_id = QStringLiteral("SAM-001");
    sample.collection_date = QStringLiteral("2024-01-01");
    return sample;
}

QList<ResultRow> design_sample_rows()
{
    // Built through the same conversion as listed records. Its interpretation text is not blank,
    // so an empty design page shows that part as well.
    return result_rows_from_records(
        {{{QStringLiteral("test_name"), QStringLiteral("Mock Test")},
          {QStringLiteral("parameter_name"), QStringLiteral("Parameter 1")},
          {QStringLiteral("result_value"), QStringLiteral("12.5")},
          {QStringLiteral("unit"), QStringLiteral("mg/dL")},
          {QStringLiteral("reference_range"), QStringLiteral("10-20")},
          {QStringLiteral("interpretation_text"),
           QStringLiteral(
               "This is a sample interpretation text shown in design mode to help you visualize the layout.")},
          {QStringLiteral("interpretation_name"), QStringLiteral("Mock Test")}}});
}

}  // namespace PaginationManager
