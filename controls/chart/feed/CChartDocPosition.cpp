// Keeping what the user looks at across inserts and appends: a chart at
// its newest records follows them; a chart scrolled back keeps showing
// the same records when earlier ones are inserted before them (their
// numbers shift by those added) and keeps its numbers when live records
// are appended after them. Each control call is caught on its own.
#include "CChartDoc.h"
#include "ChartDocGuarded.h"
#include "ChartErrorText.h"

namespace {


}  // namespace

#define CHART_CALL(doc, ...) chart_doc::Guarded(*(doc), __LINE__, [&] { __VA_ARGS__; })

namespace {

LONG RecordCount(CChartDoc* doc) {
  LONG count = 0;
  if (CComPtr<_DStockChartX> chart = doc->GetChart()) CHART_CALL(doc, count = chart->GetRecordCount());
  return count;
}

// The range after `added` records, as both insert kinds put it; `follow`
// FALSE (live appends) keeps the record numbers of a chart scrolled back.
void PutAfterInsert(CChartDoc* doc, LONG added, BOOL shiftUnzoomedWhenZoomed) {
  CChartUIMgr* ui = doc->GetUIMgr();
  const LONG n = RecordCount(doc);
  const LONG visible = ui->GetCountVisibleRecords();
  const LONG zoomed = ui->GetCountVisibleRecordsZoomed();
  CComPtr<_DStockChartX> chart = doc->GetChart();
  auto put = [&](LONG first, LONG last) {
    if (!chart) return;
    CHART_CALL(doc, chart->PutDisableUpdateScreen(VARIANT_TRUE));
    CHART_CALL(doc, chart->PutFirstVisibleRecord(first));
    CHART_CALL(doc, chart->PutLastVisibleRecord(last));
    CHART_CALL(doc, chart->PutDisableUpdateScreen(VARIANT_FALSE));
  };
  if (ui->IsStateZoom() && ui->IsStateHomePos()) {
    const LONG first = n - zoomed;
    put(first, n);
    ui->SetFirstVisibleRecZoomed(first);
    ui->SetLastVisibleRecZoomed(n);
    ui->SetFirstVisibleRec(n - visible);
    ui->SetLastVisibleRec(n);
  } else if (ui->IsStateZoom()) {
    ui->SetFirstVisibleRecZoomed(ui->GetFirstVisibleRecZoomed() + added);
    ui->SetLastVisibleRecZoomed(ui->GetFirstVisibleRecZoomed() + zoomed);
    if (shiftUnzoomedWhenZoomed) {
      ui->SetFirstVisibleRec(ui->GetFirstVisibleRec() + added);
      ui->SetLastVisibleRec(ui->GetFirstVisibleRec() + visible);
    }
    put(ui->GetFirstVisibleRecZoomed(), ui->GetLastVisibleRecZoomed());
  } else if (ui->IsStateHomePos()) {
    const LONG first = n - visible;
    put(first, n);
    ui->SetFirstVisibleRec(first);
    ui->SetLastVisibleRec(n);
  } else {
    const LONG first = ui->GetFirstVisibleRec() + added;
    const LONG last = first + visible;
    put(first, last);
    ui->SetFirstVisibleRec(first);
    ui->SetLastVisibleRec(last);
  }
}

}  // namespace

CChartDoc::CRestoreChartPosAfterInsert::CRestoreChartPosAfterInsert(CChartDoc* doc) : m_pDoc(doc) {
  m_nRecordCount = RecordCount(doc);
  doc->GetUIMgr()->SetState(CChartUIMgr::kShutoffScrolling);
}

CChartDoc::CRestoreChartPosAfterInsert::~CRestoreChartPosAfterInsert() {
  const LONG n = RecordCount(m_pDoc);
  PutAfterInsert(m_pDoc, n - m_nRecordCount, TRUE);
  m_nRecordCount = n;
  m_pDoc->GetUIMgr()->ResetState(CChartUIMgr::kShutoffScrolling);
}

CChartDoc::CRestoreChartPosAfterInsertForTick::CRestoreChartPosAfterInsertForTick(CChartDoc* doc, BOOL newData)
    : m_pDoc(doc), m_bNewData(newData) {
  m_nRecordCount = RecordCount(doc);
  doc->GetUIMgr()->SetState(CChartUIMgr::kShutoffScrolling);
}

CChartDoc::CRestoreChartPosAfterInsertForTick::~CRestoreChartPosAfterInsertForTick() {
  const LONG n = RecordCount(m_pDoc);
  // Records appended after the last keep the numbers of those before them.
  const LONG added = m_bNewData ? 0 : n - m_nRecordCount;
  PutAfterInsert(m_pDoc, added, !m_bNewData);
  CChartUIMgr* ui = m_pDoc->GetUIMgr();
  if (CComPtr<_DStockChartX> chart = m_pDoc->GetChart()) {
    if (!m_pDoc->IsIndicatorDlgShown() && !ui->IsStateDragScrolling())
      CHART_CALL(m_pDoc, chart->Update());
    else
      CHART_CALL(m_pDoc, chart->UpdateData());
  }
  m_nRecordCount = n;
  ui->ResetState(CChartUIMgr::kShutoffScrolling);
}

CChartDoc::CSaveRestoreScrollPos::CSaveRestoreScrollPos(CChartDoc* doc) : m_pDoc(doc) {
  if (CComPtr<_DStockChartX> chart = doc->GetChart()) {
    CHART_CALL(doc, m_nFirst = chart->GetFirstVisibleRecord());
    CHART_CALL(doc, m_nLast = chart->GetLastVisibleRecord());
  }
}

CChartDoc::CSaveRestoreScrollPos::~CSaveRestoreScrollPos() {
  CComPtr<_DStockChartX> chart = m_pDoc->GetChart();
  if (!chart) return;
  CHART_CALL(m_pDoc, chart->PutDisableUpdateScreen(VARIANT_TRUE));
  CHART_CALL(m_pDoc, chart->PutFirstVisibleRecord(m_nFirst));
  CHART_CALL(m_pDoc, chart->PutLastVisibleRecord(m_nLast));
  CHART_CALL(m_pDoc, chart->PutDisableUpdateScreen(VARIANT_FALSE));
}

void CChartDoc::SaveScrollPos() {
  // The new one measures first; the old one, released by the assignment,
  // then puts back its range.
  CMatPtr<CSaveRestoreScrollPos> saved(new CSaveRestoreScrollPos(this));
  m_spSaveScrollPos = saved;
}

void CChartDoc::RestoreScrollPos() { m_spSaveScrollPos = CMatPtr<CSaveRestoreScrollPos>(nullptr); }
