#include "engine/Physics2D.h"
#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/IScreenToWorld.h"
#include "engine/PolygonCollider2D.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

using namespace Engine;

namespace {
// An orthographic camera at z -100 showing 10 world units per 100 pixels, centred on the origin.
struct TestCamera : IScreenToWorld {
    Vector3 ScreenToWorldPoint(Vector2 p) const override {
        return {(p.x - 540) / 10, (p.y - 960) / 10, -100};
    }
};

std::string HitName(Vector2 screenPoint, float distance = Physics2D::kInfinity) {
    auto hit = Physics2D::RaycastFromScreen(TestCamera{}, screenPoint, distance);
    return hit ? hit.gameObject()->name() : "";
}
} // namespace

TEST_F(EngineFixture, WorldRayCastsHitTheNearestColliderUnderThePoint) {
    auto& box = Make("Box");
    box.transform.localPosition = {0, 0, 0};
    box.AddComponent<BoxCollider2D>().size = {4, 2};
    auto& circle = Make("Circle");
    circle.transform.localPosition = {10, 0, -5}; // nearer the camera
    circle.AddComponent<CircleCollider2D>().radius = 3;
    auto& balloon = Make("Balloon");
    balloon.transform.localPosition = {-10, 0, 0};
    balloon.transform.localRotationZ = 90; // turned as a nimbrel turns its touch collider
    balloon.AddComponent<PolygonCollider2D>().points = {{-4, -1}, {4, -1}, {4, 1}, {-4, 1}};
    auto& hidden = Make("Hidden");
    hidden.transform.localPosition = {10, 0, 10};
    hidden.AddComponent<BoxCollider2D>().size = {100, 100};
    hidden.SetActive(false);

    struct Case {
        Vector2 screen;
        float distance;
        const char* expected;
    };
    const Case cases[] = {
        {{540, 960}, Physics2D::kInfinity, "Box"},
        {{555, 960}, Physics2D::kInfinity, "Box"},     // world x 1.5, inside the 4-wide box
        {{540, 975}, Physics2D::kInfinity, ""},        // world y 1.5, above the 2-high box
        {{640, 960}, Physics2D::kInfinity, "Circle"},  // the circle's centre
        {{640, 960}, 90, ""},                          // beyond the distance (95 away)
        {{440, 990}, Physics2D::kInfinity, "Balloon"}, // world (-10, 3): inside once turned upright
        {{470, 960}, Physics2D::kInfinity, ""},        // world (-7, 0): outside once turned
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(HitName(c.screen, c.distance), c.expected);
    }

    // Two colliders under one point: the nearer first.
    auto& front = Make("Front");
    front.transform.localPosition = {0, 0, -1};
    front.AddComponent<CircleCollider2D>().radius = 1;
    auto all = Physics2D::GetRayIntersectionAll(Physics2D::ScreenPointToRay(TestCamera{}, {540, 960}));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].gameObject()->name(), "Front");
    EXPECT_FLOAT_EQ(all[0].distance, 99);
    EXPECT_EQ(all[1].gameObject()->name(), "Box");
    front.GetComponent<CircleCollider2D>()->SetEnabled(false);
    EXPECT_EQ(HitName({540, 960}), "Box");
}
