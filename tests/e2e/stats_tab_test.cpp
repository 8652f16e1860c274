#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "e2e/program_fixture.h"
#include "support/record_builders.h"

namespace inkra::e2e {
namespace {

constexpr std::uint32_t ACCENT = 0x7aa2f7;
constexpr std::uint32_t BG = 0x16161e;

// Each period answers its own total, so the cards tell which answer is shown; the same
// week of views draws the chart: nothing on the first day, the most on the last.
api::BlogStatistics statistics_for(std::uint32_t period) {
  api::BlogStatistics stats;
  stats.total_views = period * 1'000ull;
  stats.unique_visitors = 42;
  const std::uint64_t counts[] = {0, 1, 2, 3, 4, 5, 9};
  for (std::size_t day = 0; day < std::size(counts); ++day) {
    api::DayViews views;
    views.date = "2025-03-0" + std::to_string(day + 1);
    views.count = counts[day];
    stats.views_by_day.push_back(views);
  }
  api::PostViews post;
  post.title = "Most read";
  post.views = 9;
  stats.top_posts.push_back(post);
  return stats;
}

class StatsTab : public ProgramTest {
 protected:
  StatsTab() {
    start_signed_in();
    service.add_blog(test_support::make_blog("Alpha", "alpha"));
    service.add_post("alpha", test_support::make_post({.title = "First post"}));
    for (const std::uint32_t period : {1u, 7u, 30u, 90u}) {
      service.set_statistics("alpha", period, statistics_for(period));
    }
  }

  // The `period` of every statistics request so far, in order.
  std::vector<std::string> periods_asked() const {
    std::vector<std::string> periods;
    for (const fake::RecordedRequest& request : service.requests()) {
      if (request.method != "GET" || request.path != "/api/v1/blogs/alpha/statistics") continue;
      for (const auto& [name, value] : request.query_pairs) {
        if (name == "period") periods.push_back(value);
      }
    }
    return periods;
  }
};

// The chart's columns: the zero day blank, the top day full in every chart row, the
// dates under them.
void expect_week_chart(const PtySession& session) {
  const auto title = session.find("Views over time");
  const auto labels = session.find("03-0103-0203-03");
  ASSERT_TRUE(title && labels) << session.screen_text();
  const auto [title_row, left] = *title;
  const auto [label_row, label_column] = *labels;
  EXPECT_EQ(label_column, left);
  ASSERT_GT(label_row, title_row + 1);
  for (int row = title_row + 1; row < label_row; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(session.cell(row, left).text, " ");
    const ScreenCell top_day = session.cell(row, left + 6);
    EXPECT_EQ(top_day.text, "█");
    EXPECT_EQ(top_day.fg, ACCENT);
    EXPECT_EQ(top_day.bg, BG);
  }
}

TEST_F(StatsTab, CyclesThePeriodsWithF3AndDrawsTheChart) {
  auto session = start(45, 100);
  ASSERT_TRUE(session);
  ASSERT_TRUE(session->wait_for_text("First post"));
  session->type(keys::TAB);
  session->type(keys::TAB);
  ASSERT_TRUE(session->wait_for_text("last 30 days")) << session->screen_text();
  EXPECT_TRUE(session->wait_for_text("30.0k"));
  // A whole frame takes more than one read: the chart comes after the cards.
  session->settle();
  expect_week_chart(*session);

  struct Step {
    std::string line;
    std::string total;
    std::string chip;
  };
  const std::vector<Step> steps = {{"last 90 days", "90.0k", " 90d "},
                                   {"last 1 days", "1.0k", " 1d "},
                                   {"last 7 days", "7.0k", " 7d "},
                                   {"last 30 days", "30.0k", " 30d "}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.line);
    session->type(keys::F3);
    ASSERT_TRUE(session->wait_for_text(step.line)) << session->screen_text();
    ASSERT_TRUE(session->wait_for_text(step.total)) << session->screen_text();
    const auto chip = session->find(step.chip);
    ASSERT_TRUE(chip);
    EXPECT_EQ(session->cell(chip->first, chip->second + 1).bg, ACCENT);
  }
  session->settle();
  expect_week_chart(*session);
  EXPECT_EQ(periods_asked(), (std::vector<std::string>{"30", "90", "1", "7", "30"}));
  expect_clean_exit(*session);
}

}  // namespace
}  // namespace inkra::e2e
