// The browser's picture: what it hands the canvas each frame, and what it leaves alone.
#include <gtest/gtest.h>

#include "engine/draw_list.hpp"
#include "frontends/web/canvas_picture.hpp"

namespace {

using corvane::Sumvale::Web::CanvasPicture;

const engine::Affine2 kScreen{100, 0, 0, -100, 270, 480};  // 100 px a unit, y up

engine::DrawList Field(float saucerX) {
    engine::DrawList list;
    const engine::Affine2 id{};
    list.rect(id, {-2, 4}, {1, 1}, engine::Color(1, 0, 0), 0, 0.2f);
    list.text(id, {-2, 4}, "7", 0.5f, true, engine::Color(0, 0, 0), 1);
    list.ellipse(id, {saucerX, -3}, {1, 0.5f}, engine::Color(0, 0, 1), 0);
    list.text(id, {saucerX, -3}, "12", 0.4f, false, engine::Color(1, 1, 1), 1);
    return list;
}

int CountKind(const std::vector<float>& numbers, float kind) {
    // Each call's length follows from its kind (canvas_picture.hpp).
    int count = 0;
    for (size_t i = 0; i < numbers.size();) {
        const float k = numbers[i];
        count += k == kind;
        i += 5;
        if (k == 0) i += 9;
        else if (k == 1) i += 6;
        else if (k == 2) i += 1 + 2 * static_cast<size_t>(numbers[i]);
        else i += 6;
    }
    return count;
}

TEST(WebCanvasPicture, FirstFramePaintsEverythingThenOnlyWhatChanged) {
    CanvasPicture picture;
    ASSERT_TRUE(picture.update(Field(2), kScreen, 540, 960));
    ASSERT_EQ(picture.rects().size(), 1u);
    EXPECT_EQ(picture.rects()[0].x1, 540);
    EXPECT_EQ(CountKind(picture.numbers(), 3), 2);
    EXPECT_EQ(picture.texts(), std::string("7") + CanvasPicture::kTextSeparator + "12");

    EXPECT_FALSE(picture.update(Field(2), kScreen, 540, 960)) << "an unchanged frame paints nothing";
    EXPECT_TRUE(picture.numbers().empty());

    // The saucer moves at the bottom: the board at the top is not painted again, and the
    // moved saucer's text is the first (index 0) of this frame's texts.
    ASSERT_TRUE(picture.update(Field(1.5f), kScreen, 540, 960));
    EXPECT_EQ(CountKind(picture.numbers(), 0), 0);
    EXPECT_EQ(CountKind(picture.numbers(), 1), 1);
    EXPECT_EQ(picture.texts(), "12");

    picture.forget();
    ASSERT_TRUE(picture.update(Field(1.5f), kScreen, 540, 960));
    EXPECT_EQ(CountKind(picture.numbers(), 0), 1) << "after forget() the whole picture is painted";
}

}  // namespace
