/*
 * Runs a Box2D simulation beside the object hierarchy and keeps the two in step. Colliders and
 * rigidbodies hold indices into the fixture and body tables, and the user data of Box2D objects
 * leads back to the same entries. FixedStep pushes changes made by code into Box2D, steps it,
 * writes poses back to the transforms and only then sends the trigger messages gathered on the
 * way. PreRender places moving bodies between their last two positions. Queries take candidates
 * from Box2D and test them against the present state of their objects.
 */
#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <box2d/box2d.h>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace ember {

namespace {

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

// Box2D wants radians, and only the turn about z matters in 2D: 90 degrees gives about 1.571.
float AngleOf(const Transform& t) {
    return t.Rotation().EulerAngles().z * std::numbers::pi_v<float> / 180.0f;
}

// An object may carry any int as its layer; clamping keeps the shifts and table lookups made with
// it in range.
int ClampLayer(int layer) {
    return std::clamp(layer, 0, PhysicsWorld::kLayerCount - 1);
}

b2BodyType ToB2(BodyType t) {
    switch (t) {
        case BodyType::Dynamic:
            return b2_dynamicBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            break;
    }
    return b2_staticBody;
}

// Entries are found again from Box2D objects through these indices (offset by one, so that 0
// means "none").
std::uintptr_t Tag(int index) {
    return static_cast<std::uintptr_t>(index) + 1;
}
int Untag(std::uintptr_t tag) {
    return static_cast<int>(tag) - 1;
}

}  // namespace

// Records trigger contacts while Box2D steps; nothing of the game runs inside the step.
class PhysicsWorld::ContactCollector : public b2ContactListener {
  public:
    explicit ContactCollector(PhysicsWorld& physics) : physics_(physics) {}
    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        // Pairs of solid fixtures are left to the solver; a pair is kept only if at least one side
        // is a trigger.
        if (!fa->IsSensor() && !fb->IsSensor()) return;
        int ia = Untag(fa->GetUserData().pointer);
        int ib = Untag(fb->GetUserData().pointer);
        // An untagged fixture comes back as -1 and has no entry to look up.
        if (ia < 0 || ib < 0) return;
        // The pair is stored as refs and resolved again at dispatch, by which time earlier
        // messages have run game code.
        physics_.triggers_.push_back({physics_.fixtures_[ia].ref, physics_.fixtures_[ib].ref});
    }

  private:
    PhysicsWorld& physics_;
};

// Colliders come here from Awake, so the simulation appears with the first one that needs it.
// Adding a second system would split the colliders, since lookups by type return the newest.
PhysicsWorld& PhysicsWorld::Install(World& world) {
    if (auto* existing = world.GetSystem<PhysicsWorld>()) return *existing;
    return world.AddSystem<PhysicsWorld>();
}

PhysicsWorld::PhysicsWorld(Vec2 gravity)
    : world_(std::make_unique<b2World>(ToB2(gravity))),
      collector_(std::make_unique<ContactCollector>(*this)) {
    // Layers all collide with each other until SetLayerCollision says otherwise.
    matrix_.fill(Physics2D::kAllLayers);
    world_->SetContactListener(collector_.get());
    world_->SetAllowSleeping(false);
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally go first (the world destroys objects before systems); if one
    // outlives us, it must not reach into a freed simulation.
    for (auto& e : bodies_) {
        if (!e.body) continue;
        if (e.rigidbody) {
            e.rigidbody->physics_ = nullptr;
            e.rigidbody->body_ = -1;
        }
    }
    for (auto& f : fixtures_)
        if (f.collider) {
            // Collider2D::Release returns at once when physics_ is null, so a collider destroyed
            // later does not call back into this object.
            f.collider->physics_ = nullptr;
            f.collider->fixture_ = -1;
            f.collider->ownBody_ = -1;
        }
    // b2World holds a bare pointer to the listener, so it is cleared while both still exist.
    world_->SetContactListener(nullptr);
}

Vec2 PhysicsWorld::Gravity() const {
    return FromB2(world_->GetGravity());
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    world_->SetGravity(ToB2(gravity));
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return;
    // The matrix must stay symmetric, because Box2D lets two fixtures meet only when each one's
    // mask admits the other's category. Switching off layers 2 and 5 clears bit 5 of row 2 and bit
    // 2 of row 5.
    auto set = [&](int row, int column) {
        if (collide)
            matrix_[row] |= LayerMask{1} << column;
        else
            matrix_[row] &= ~(LayerMask{1} << column);
    };
    set(a, b);
    set(b, a);
    // Fixtures carry a copy of their layer's row, so existing ones are refreshed at once.
    for (auto& f : fixtures_)
        if (f.fixture) SyncFilter(f);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return false;
    return (matrix_[a] >> b) & 1u;
}

LayerMask PhysicsWorld::CollisionMask(int layer) const {
    return layer < 0 || layer >= kLayerCount ? 0 : matrix_[layer];
}

int PhysicsWorld::BodyCount() const {
    return world_->GetBodyCount();
}

int PhysicsWorld::FixtureCount() const {
    int n = 0;
    // An entry whose body was destroyed first has no fixture and is not counted, though its
    // collider still holds the slot.
    for (const auto& f : fixtures_) n += f.fixture ? 1 : 0;
    return n;
}

// --- Bodies and fixtures --------------------------------------------------------------------

int PhysicsWorld::CreateBody(GameObject& object, Rigidbody2D* rigidbody,
                             Collider2D* ownerCollider) {
    int index;
    // Freed indices are reused, and a live entry never moves to another index, because components
    // and Box2D tags remember it.
    if (!freeBodies_.empty()) {
        index = freeBodies_.back();
        freeBodies_.pop_back();
    } else {
        index = static_cast<int>(bodies_.size());
        bodies_.emplace_back();
    }
    Transform& t = object.transform();
    Vec3 p = t.Position();

    b2BodyDef def;
    // Without a rigidbody the body serves a single collider and stays static.
    def.type = rigidbody ? ToB2(rigidbody->bodyType) : b2_staticBody;
    def.position = {p.x, p.y};
    def.angle = AngleOf(t);
    def.allowSleep = false;  // a sleeping body moved by code would report no contact
    def.userData.pointer = Tag(index);

    BodyEntry& e = bodies_[index];
    e = BodyEntry{};
    e.body = world_->CreateBody(&def);
    e.object = object.Ref();
    e.rigidbody = rigidbody;
    e.ownerCollider = ownerCollider;
    // Both ends of the interpolation start at the spawn place, so a body drawn before its first
    // step does not slide in from elsewhere.
    e.previous = e.current = {p.x, p.y};
    // These two remember the pose Box2D already has; MovedByCode compares the transform with them.
    e.lastPosition = p;
    e.syncedVersion = t.PoseVersion();
    if (rigidbody) t.SetOwnBody(true);
    // There are no fixtures yet; CreateFixture applies the settings again, since type and mass
    // depend on the shapes.
    ApplyBodySettings(index);
    return index;
}

void PhysicsWorld::DestroyBody(int index) {
    // An index of -1 or one already freed does nothing, so a slot cannot enter the free list
    // twice.
    if (index < 0 || index >= static_cast<int>(bodies_.size()) || !bodies_[index].body) return;
    BodyEntry& e = bodies_[index];
    // The fixtures die with the body; their colliders keep their entries until they let go.
    for (b2Fixture* f = e.body->GetFixtureList(); f; f = f->GetNext()) {
        FixtureEntry& fe = fixtures_[Untag(f->GetUserData().pointer)];
        fe.fixture = nullptr;
        // With -1 here, the later DestroyFixture leaves body settings alone; the old body index
        // may belong to another body by then.
        fe.body = -1;
    }
    world_->DestroyBody(e.body);
    if (GameObject* o = e.object.Get(); o && e.rigidbody) o->transform().SetOwnBody(false);
    e = BodyEntry{};
    freeBodies_.push_back(index);
}

// Expects a live body index. The returned index belongs to the collider until DestroyFixture frees
// it.
int PhysicsWorld::CreateFixture(int body, Collider2D& collider) {
    int index;
    if (!freeFixtures_.empty()) {
        index = freeFixtures_.back();
        freeFixtures_.pop_back();
    } else {
        index = static_cast<int>(fixtures_.size());
        fixtures_.emplace_back();
    }
    BodyEntry& be = bodies_[body];
    Transform& t = collider.transform();
    Vec3 scale = t.LossyScale();
    Collider2D::Shape s = collider.LocalShape({scale.x, scale.y});

    // A collider on a child sits where the child is relative to the body.
    GameObject* bodyObject = be.object.Get();
    if (bodyObject && bodyObject != &collider.gameObject()) {
        Vec3 rel = t.Position() - bodyObject->transform().Position();
        // The offset is turned back by the body's angle: a child 1 to the right of a body rotated
        // by 90 degrees gets the local place (0, -1).
        b2Vec2 local = b2MulT(b2Rot(be.body->GetAngle()), b2Vec2(rel.x, rel.y));
        s.centre = s.centre + FromB2(local);
    }

    // Both shapes are declared out here because the definition only points at one of them; Box2D
    // makes its own copy in CreateFixture.
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef def;
    if (s.circle) {
        circle.m_p = ToB2(s.centre);
        circle.m_radius = s.radius;
        def.shape = &circle;
    } else {
        // SetAsBox takes half extents. Angle 0 lines the box up with the body, whatever the
        // child's own rotation.
        box.SetAsBox(s.halfSize.x, s.halfSize.y, ToB2(s.centre), 0);
        def.shape = &box;
    }
    def.isSensor = collider.isTrigger;
    def.friction = collider.friction;
    def.density = collider.density;
    def.userData.pointer = Tag(index);
    int layer = ClampLayer(collider.gameObject().layer);
    def.filter.categoryBits = static_cast<uint16>(LayerMask{1} << layer);
    def.filter.maskBits = static_cast<uint16>(matrix_[layer]);

    FixtureEntry& fe = fixtures_[index];
    fe.fixture = be.body->CreateFixture(&def);
    fe.collider = &collider;
    fe.ref = ComponentRef<Collider2D>(collider.Object(), &collider);
    fe.body = body;
    // Slots are reused, so an index says nothing about age; queries sort by this counter instead.
    // Rebuild makes a collider the newest again.
    fe.order = nextOrder_++;
    // The definition above used the plain layer row; this drops the mask to 0 if the collider is
    // disabled or its object inactive.
    SyncFilter(fe);
    // A fixture with density makes Box2D recompute the body's mass, and a solid one ends the
    // all-sensor case, so both are settled again.
    ApplyBodySettings(body);
    return index;
}

void PhysicsWorld::DestroyFixture(int index) {
    if (index < 0 || index >= static_cast<int>(fixtures_.size())) return;
    FixtureEntry& fe = fixtures_[index];
    // A slot is taken while collider is set, even after its body has gone. An empty one is already
    // free and must not be queued again.
    if (!fe.collider) return;
    int body = fe.body;
    if (fe.fixture) fe.fixture->GetBody()->DestroyFixture(fe.fixture);
    fe = FixtureEntry{};
    freeFixtures_.push_back(index);
    // Removing a fixture can reset the mass, and may leave only sensors behind.
    if (body >= 0) ApplyBodySettings(body);
}

// Has to run again whenever a fixture comes, goes or changes its sensor flag, because the body
// type and mass depend on them. Bodies without a rigidbody are left as they are.
void PhysicsWorld::ApplyBodySettings(int index) {
    BodyEntry& e = bodies_[index];
    const Rigidbody2D* rb = e.rigidbody;
    if (!e.body || !rb) return;
    b2Body* b = e.body;

    // Tested separately because allSensors stays true for a body with no fixtures.
    bool anyFixture = b->GetFixtureList() != nullptr;
    bool allSensors = true;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
        allSensors = allSensors && f->IsSensor();
    bool kinematic = rb->bodyType == BodyType::Kinematic;
    b2BodyType type = ToB2(rb->bodyType);
    // Box2D pairs two bodies only if at least one is dynamic, so a kinematic body made of sensors
    // alone is simulated as dynamic to meet static and kinematic ones. Gravity and damping are
    // zeroed below, so it still moves by its velocity alone.
    if (kinematic && anyFixture && allSensors) type = b2_dynamicBody;  // see Rigidbody2D
    if (b->GetType() != type) b->SetType(type);

    b->SetGravityScale(kinematic ? 0.0f : rb->gravityScale);
    b->SetLinearDamping(kinematic ? 0.0f : rb->linearDamping);
    b->SetFixedRotation(rb->fixedRotation);
    // Mass comes last, because SetType and SetFixedRotation make Box2D recompute it from the
    // fixtures.
    if (type == b2_dynamicBody && rb->mass > 0) {
        b2MassData md;
        b->GetMassData(&md);
        // Inertia grows in proportion to the mass: a computed mass of 2 with inertia 1, set to
        // mass 6, gets inertia 3.
        md.I = md.mass > 0 ? md.I * (rb->mass / md.mass) : 0.0f;
        md.mass = rb->mass;
        b->SetMassData(&md);
    }
}

// This and the other body accessors expect the index of a live body.
Vec2 PhysicsWorld::BodyVelocity(int body) const {
    return FromB2(bodies_[body].body->GetLinearVelocity());
}

void PhysicsWorld::SetBodyVelocity(int body, Vec2 velocity) {
    bodies_[body].body->SetLinearVelocity(ToB2(velocity));
}

Vec2 PhysicsWorld::BodyPosition(int body) const {
    return FromB2(bodies_[body].body->GetPosition());
}

void PhysicsWorld::TeleportBody(int body, Vec2 position) {
    BodyEntry& e = bodies_[body];
    e.body->SetTransform(ToB2(position), e.body->GetAngle());
    e.previous = e.current = position;  // no smear from the old place
    if (GameObject* o = e.object.Get()) {
        // Recorded from the transform as it stands, so the next SyncFromScene sees no move and
        // does not put the body back at the transform's pose.
        e.lastPosition = o->transform().Position();
        e.syncedVersion = o->transform().PoseVersion();
    }
}

// --- The step ------------------------------------------------------------------------------

bool PhysicsWorld::MovedByCode(const BodyEntry& e, const Transform& t) const {
    // The position test also catches a parent moved by code.
    return t.PoseVersion() != e.syncedVersion || !(t.Position() == e.lastPosition);
}

void PhysicsWorld::SyncFilter(FixtureEntry& fe) {
    Collider2D& c = *fe.collider;
    GameObject& o = c.gameObject();
    int layer = ClampLayer(o.layer);
    bool live = c.enabled && o.ActiveInHierarchy() && !o.IsBeingDestroyed();
    b2Filter filter = fe.fixture->GetFilterData();
    auto category = static_cast<uint16>(LayerMask{1} << layer);
    // A mask of 0 admits no category, so a switched-off collider keeps its fixture but touches
    // nothing.
    auto mask = static_cast<uint16>(live ? matrix_[layer] : 0);
    // This runs for each fixture before each step, while SetFilterData makes Box2D filter the
    // contacts afresh, so it is called only on a real change.
    if (filter.categoryBits != category || filter.maskBits != mask) {
        filter.categoryBits = category;
        filter.maskBits = mask;
        fe.fixture->SetFilterData(filter);
    }
    if (fe.fixture->IsSensor() != c.isTrigger) {
        fe.fixture->SetSensor(c.isTrigger);
        // The all-sensor case may have begun or ended with this change.
        ApplyBodySettings(fe.body);
    }
}

void PhysicsWorld::SyncFromScene() {
    for (auto& e : bodies_) {
        if (!e.body) continue;
        GameObject* o = e.object.Get();
        if (!o) continue;
        bool live = o->ActiveInHierarchy() && !o->IsBeingDestroyed() &&
                    (!e.rigidbody || e.rigidbody->enabled);
        // Disabling a body drops its contacts, so overlaps are reported as new once it is enabled
        // again.
        if (e.body->IsEnabled() != live) e.body->SetEnabled(live);
        // Moves made while the body is off are not lost: the remembered pose stays old, so the
        // first live step picks them up.
        if (!live) continue;
        Transform& t = o->transform();
        if (MovedByCode(e, t)) {
            Vec3 p = t.Position();
            e.body->SetTransform({p.x, p.y}, AngleOf(t));
            e.lastPosition = p;
            e.syncedVersion = t.PoseVersion();
        }
        // Taken after any jump, so PreRender does not blend across it. With several steps in a
        // frame, the blend covers only the last.
        e.previous = FromB2(e.body->GetPosition());
    }
    // Layer, enabled and isTrigger are plain fields that announce no change, so they are compared
    // before each step.
    for (auto& f : fixtures_)
        if (f.fixture) SyncFilter(f);
}

void PhysicsWorld::WriteBack() {
    for (auto& e : bodies_) {
        if (!e.body || !e.rigidbody || e.body->GetType() == b2_staticBody) continue;
        if (!e.body->IsEnabled()) continue;
        GameObject* o = e.object.Get();
        if (!o) continue;
        Transform& t = o->transform();
        b2Vec2 p = e.body->GetPosition();
        e.current = FromB2(p);
        // The simulation knows only x and y; the object's depth is carried over.
        t.SetPositionFromSimulation({p.x, p.y, t.Position().z});
        if (!e.rigidbody->fixedRotation) {
            // The x and y angles are kept and only z comes from the body: pi/2 becomes 90 degrees.
            Vec3 euler = t.Rotation().EulerAngles();
            float degrees = e.body->GetAngle() * 180.0f / std::numbers::pi_v<float>;
            t.SetRotation(Quat::FromEuler(euler.x, euler.y, degrees));
        }
        // Recorded after both writes, so the step's own changes are not taken for moves by code.
        e.lastPosition = t.Position();
        e.syncedVersion = t.PoseVersion();
    }
}

void PhysicsWorld::FixedStep(World&, float dt) {
    SyncFromScene();
    triggers_.clear();
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    WriteBack();
    // Messages go out last. Box2D is locked during Step, so handlers called from the listener
    // could not create or destroy bodies; here they can, and the transforms already hold the new
    // poses.
    DispatchTriggers();
}

namespace {

// Sends the message to every enabled component the object had when the message was sent.
void SendTriggerEnter(ObjectRef target, Collider2D& other) {
    GameObject* o = target.Get();
    if (!o) return;
    // Handlers may add or remove components, so the list is indexed afresh on each pass, and both
    // the old count and the live size bound the loop.
    std::size_t count = o->Components().size();
    for (std::size_t i = 0; i < count && i < o->Components().size(); ++i) {
        Component* c = o->Components()[i].get();
        if (c->enabled) c->OnTriggerEnter2D(other);
    }
}

// The collider's object, plus the object of the body it rides on when that is another one.
struct Recipients {
    ObjectRef first, second;
};

Recipients RecipientsOf(const Collider2D& c) {
    Recipients r{c.Object(), {}};
    if (const Rigidbody2D* rb = c.attachedRigidbody())
        if (!(rb->Object() == r.first)) r.second = rb->Object();
    return r;
}

// Dying or switched off (by an earlier message of this step, say): hears of no more contacts.
bool Silent(const Recipients& r) {
    for (const ObjectRef& ref : {r.first, r.second})
        if (ref && (ref->IsBeingDestroyed() || !ref->ActiveInHierarchy())) return true;
    return false;
}

}  // namespace

void PhysicsWorld::DispatchTriggers() {
    // Callbacks may create bodies and colliders, so nothing here holds a table reference.
    std::vector<TriggerPair> pairs;
    pairs.swap(triggers_);
    for (const TriggerPair& pair : pairs) {
        Collider2D* a = pair.a.Get();
        Collider2D* b = pair.b.Get();
        // An earlier message may have removed or disabled either collider since the pair was
        // recorded.
        if (!a || !b || !a->enabled || !b->enabled) continue;
        Recipients ra = RecipientsOf(*a), rb = RecipientsOf(*b);
        // An object destroyed by an earlier contact of this step hears of no later one; the
        // contact that destroyed it still reaches both sides.
        if (Silent(ra) || Silent(rb)) continue;
        // The other collider is resolved again for each target, as the previous handler may have
        // removed it. A zone on its own static body and a collider on a child of a rigidbody make
        // three recipients: the zone, the child and the body's object.
        for (const ObjectRef& target : {ra.first, ra.second})
            if (Collider2D* other = pair.b.Get()) SendTriggerEnter(target, *other);
        for (const ObjectRef& target : {rb.first, rb.second})
            if (Collider2D* other = pair.a.Get()) SendTriggerEnter(target, *other);
    }
    pairs.clear();
    if (triggers_.empty()) triggers_.swap(pairs);  // keep the buffer for the next step
}

// --- Drawing between steps -------------------------------------------------------------------

void PhysicsWorld::PreRender(World&, float alpha) {
    // Last frame's render positions are taken back first, so an object since disabled or moved by
    // code does not keep a stale one.
    for (const ObjectRef& ref : interpolated_)
        if (GameObject* o = ref.Get()) o->transform().ClearRenderPosition();
    interpolated_.clear();
    for (auto& e : bodies_) {
        if (!e.body || !e.rigidbody || e.body->GetType() == b2_staticBody) continue;
        if (!e.body->IsEnabled()) continue;
        GameObject* o = e.object.Get();
        if (!o || !o->ActiveInHierarchy()) continue;
        Transform& t = o->transform();
        const Vec3 p = t.Position();
        // Moved by code since the step: drawn where it is. A flip (scale) alone is no move.
        if (!(p == e.lastPosition)) continue;
        // Alpha 0 is the place before the last step and 1 the place after it: from x 2 to x 4,
        // alpha 0.25 draws at 2.5.
        Vec3 render{Lerp(e.previous.x, e.current.x, alpha), Lerp(e.previous.y, e.current.y, alpha),
                    p.z};
        t.SetRenderPosition(render);  // its children follow it (Transform::RenderPosition)
        interpolated_.push_back(o->Ref());
    }
}

// --- Queries -------------------------------------------------------------------------------

void PhysicsWorld::CollectOverlaps(Vec2 centre, float radius, LayerMask mask,
                                   std::vector<const FixtureEntry*>& out) const {
    // Written this way round so that NaN is refused along with negative radii.
    if (!(radius >= 0)) return;
    struct Candidates : b2QueryCallback {
        std::vector<int> found;
        bool ReportFixture(b2Fixture* f) override {
            found.push_back(Untag(f->GetUserData().pointer));
            // True keeps the query going; false would end it at this candidate.
            return true;
        }
    } query;
    b2AABB box;
    box.lowerBound = {centre.x - radius, centre.y - radius};
    box.upperBound = {centre.x + radius, centre.y + radius};
    // The broad phase compares enlarged bounding boxes, so this yields candidates, and the exact
    // test follows below.
    world_->QueryAABB(&query, box);

    b2CircleShape probe;
    probe.m_radius = radius;
    b2Transform at(ToB2(centre), b2Rot(0));
    for (int index : query.found) {
        if (index < 0) continue;
        const FixtureEntry& fe = fixtures_[index];
        if (!fe.fixture || !fe.ref.Get()) continue;
        const Collider2D& c = *fe.collider;
        const GameObject& o = c.gameObject();
        // Box2D's filters are refreshed only by SyncFilter, so the live state is read here: an
        // object switched off since the last step is not found.
        if (!c.enabled || !o.ActiveInHierarchy() || o.IsBeingDestroyed()) continue;
        if (!((mask >> ClampLayer(o.layer)) & 1u)) continue;
        const b2Shape* shape = fe.fixture->GetShape();
        const b2Transform& xf = fe.fixture->GetBody()->GetTransform();
        bool hit;
        if (shape->GetType() == b2Shape::e_polygon) {
            // Without the collision skin, so "just outside" the box really is outside.
            b2PolygonShape core = *static_cast<const b2PolygonShape*>(shape);
            core.m_radius = 0;
            hit = b2TestOverlap(&probe, 0, &core, 0, at, xf);
        } else {
            // A circle's m_radius is its real size, so unlike the polygon's skin it must stay.
            hit = b2TestOverlap(&probe, 0, shape, 0, at, xf);
        }
        // These pointers lead into fixtures_ and hold only until the table changes; both callers
        // take the colliders out at once.
        if (hit) out.push_back(&fe);
    }
    std::sort(out.begin(), out.end(),
              [](const FixtureEntry* x, const FixtureEntry* y) { return x->order < y->order; });
}

Collider2D* PhysicsWorld::OverlapCircle(Vec2 centre, float radius, LayerMask mask) const {
    std::vector<const FixtureEntry*> hits;
    CollectOverlaps(centre, radius, mask, hits);
    return hits.empty() ? nullptr : hits.front()->collider;
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 centre, float radius,
                                                        LayerMask mask) const {
    std::vector<const FixtureEntry*> hits;
    CollectOverlaps(centre, radius, mask, hits);
    std::vector<Collider2D*> out;
    out.reserve(hits.size());
    for (const FixtureEntry* fe : hits) out.push_back(fe->collider);
    return out;
}

}  // namespace ember

// --- Box2D's step timers ---------------------------------------------------------------------

// Box2D times every phase of every step for a profile the game never reads: two clock reads a
// phase, about a sixth of a fight frame. Where Box2D is a shared library it calls its timer
// through the dynamic linker, so these definitions in the program take the place of its own;
// where it is compiled in, they are the only ones. The timers cost nothing and
// b2World::GetProfile reads zero.
#if defined(EMBER_BOX2D_OWN_TIMERS)
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const {
    return 0.0f;
}
#endif

// Tells which branch was built; the answer is fixed at compile time.
bool ember::PhysicsWorld::StepTimersOff() {
#if defined(EMBER_BOX2D_OWN_TIMERS)
    return true;
#else
    return false;
#endif
}
