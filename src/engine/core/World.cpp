/*
 * Owns the objects, components, systems and timed routines, and drives them one frame at a time
 * through Step. A component passes through awakeQueue_ to Awake and through startQueue_ to Start,
 * and gets its update calls only after that. Destroying has two parts: MarkForDestroy flags and
 * queues an object with its children, and FlushDestroys later runs OnDestroy, clears the lists and
 * frees it, so raw pointers in those lists outlast the callbacks of a frame. Scene loads requested
 * during a frame wait for EndOfFrame. Handles go through slots_, whose generation tells a reused
 * slot from its former object.
 */
#include "engine/core/World.hpp"

#include <algorithm>

#include <spdlog/spdlog.h>

namespace ember {

World::World(std::uint64_t seed) : random_(seed) {}

World::~World() {
    // Tear down without running game callbacks: routines first, then objects.
    tearingDown_ = true;
    // Coroutine frames go while the components they may refer to still exist. The list is emptied
    // before FlushDestroys, whose PruneRoutines would otherwise destroy the same handles a second
    // time.
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
    routines_.clear();
    for (auto* o : objects_) MarkForDestroy(*o);
    FlushDestroys();
    // Systems go last-added first, and each is unlisted before it dies, so one that looks up
    // another while shutting down finds only live ones.
    while (!systems_.empty()) {
        WorldSystem* s = systems_.back().get();
        std::erase_if(systemsByType_, [s](const auto& entry) { return entry.second == s; });
        std::erase_if(systemList_, [s](const auto& entry) { return entry.second == s; });
        systems_.pop_back();
    }
}

// --- Objects -------------------------------------------------------------------------------

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    // Freed slots are reused before the table grows. The new handle carries the slot's current
    // generation, which FlushDestroys raised when the previous object left.
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    ObjectSlot& slot = slots_[index];
    slot.object =
        new GameObject(*this, ObjectRef(&slots_, index, slot.generation), std::move(name));
    GameObject& object = *slot.object;
    objects_.push_back(&object);
    if (parent) object.transform().SetParent(parent);
    return object;
}

// The pose is set before FlushAwake, so each Awake of the new copy already sees its final place.
// The given position is a world position, and any rotation the prefab built is reset.
ObjectRef World::Instantiate(const Prefab& prefab, Vec3 position) {
    ObjectRef root = prefab.build(*this);
    if (GameObject* o = root.Get()) {
        o->transform().SetPosition(position);
        o->transform().SetRotation(Quat{});
    }
    FlushAwake();
    return root;
}

ObjectRef World::Instantiate(const Prefab& prefab) {
    ObjectRef root = prefab.build(*this);
    if (GameObject* o = root.Get()) {
        o->transform().SetPosition(prefab.storedPosition);
        o->transform().SetRotation(prefab.storedRotation);
    }
    FlushAwake();
    return root;
}

// An empty or stale handle is ignored. A delay is counted down in EndOfFrame in scaled time, so it
// stands still while timeScale is 0. Even without a delay the object lives on until the next
// FlushDestroys.
void World::Destroy(ObjectRef ref, float delaySeconds) {
    GameObject* o = ref.Get();
    if (!o) return;
    if (delaySeconds > 0) {
        delayedDestroys_.push_back({ref, delaySeconds});
        return;
    }
    MarkForDestroy(*o);
}

// The flag is set before descending, so an object is queued once however often it is destroyed. A
// parent enters the queue ahead of the children it marks, and OnDestroy runs in that order.
void World::MarkForDestroy(GameObject& object) {
    if (object.pendingDestroy_) return;
    object.pendingDestroy_ = true;
    destroyQueue_.push_back(&object);
    for (int i = 0; i < object.transform().ChildCount(); ++i)
        if (Transform* child = object.transform().Child(i)) MarkForDestroy(child->Owner());
}

void World::DontDestroyOnLoad(ObjectRef ref) {
    GameObject* o = ref.Get();
    if (!o) return;
    while (GameObject* p = o->transform().Parent()) o = p;  // survival belongs to the root
    o->surviveSceneChange_ = true;
}

// A linear search in creation order, so the oldest active match wins when several objects share a
// tag.
GameObject* World::FindWithTag(std::string_view tag) const {
    for (auto* o : objects_)
        if (!o->pendingDestroy_ && o->tag == tag && o->ActiveInHierarchy()) return o;
    return nullptr;
}

ObjectRef World::FindRefWithTag(std::string_view tag) const {
    GameObject* o = FindWithTag(tag);
    return o ? o->Ref() : ObjectRef();
}

GameObject* World::Find(std::string_view name) const {
    for (auto* o : objects_)
        if (!o->pendingDestroy_ && o->name == name && o->ActiveInHierarchy()) return o;
    return nullptr;
}

// The component joins just the lists for the callbacks it declares. Attach order becomes call
// order, since later removals keep the order of the rest.
void World::OnComponentAttached(Component& component) {
    if (component.runsUpdate_) updateComponents_.push_back(&component);
    if (component.runsFixedUpdate_) fixedComponents_.push_back(&component);
    if (component.receivesLateUpdate_) lateComponents_.push_back(&component);
    awakeQueue_.push_back(&component);
}

// A component may end up queued twice, which is harmless because FlushAwake skips those already
// awake. An object's own components are queued before its children's, so parents wake first even
// though the deepest call flushes first.
void World::OnActivated(GameObject& object) {
    // Components that slept through their creation wake now.
    for (auto& c : object.components_)
        if (!c->awoken_) awakeQueue_.push_back(c.get());
    for (int i = 0; i < object.transform().ChildCount(); ++i)
        if (Transform* child = object.transform().Child(i)) OnActivated(child->Owner());
    FlushAwake();
}

void World::FlushAwake() {
    // Re-entrant: an Awake that instantiates advances the same cursor, so nested copies are
    // awake when Instantiate returns.
    while (awakeCursor_ < awakeQueue_.size()) {
        Component* c = awakeQueue_[awakeCursor_++];
        GameObject& o = c->gameObject();
        if (c->awoken_ || o.pendingDestroy_) continue;
        if (!o.ActiveInHierarchy()) continue;  // woken again by OnActivated
        c->awoken_ = true;
        c->Awake();
        // Queued only after Awake returns: if A's Awake instantiates B, the nested flush queues B
        // first and B starts before A.
        startQueue_.push_back(c);
    }
    // A nested call drains the whole queue and resets the cursor too; the outer loop then compares
    // 0 with 0 and ends.
    awakeQueue_.clear();
    awakeCursor_ = 0;
}

// --- Resources and scenes ----------------------------------------------------------------

void World::RegisterResource(std::string path, PrefabPtr prefab) {
    resources_[std::move(path)] = std::move(prefab);
}

PrefabPtr World::LoadResource(std::string_view path) const {
    auto it = resources_.find(std::string(path));
    return it == resources_.end() ? nullptr : it->second;
}

void World::RegisterScene(std::string name, SceneBuilder builder) {
    scenes_[std::move(name)] = std::move(builder);
}

bool World::HasScene(std::string_view name) const {
    return scenes_.count(std::string(name)) != 0;
}

std::vector<std::string> World::SceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : scenes_) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

AsyncOperationPtr World::LoadSceneAsync(std::string_view name) {
    if (!HasScene(name)) {
        spdlog::error("scene \"{}\" is not registered; staying in \"{}\"", name, currentScene_);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = std::string(name);
    op->framesTotal_ = std::max(1, sceneLoadFrames);
    op->framesLeft_ = op->framesTotal_;
    pendingLoad_ = op;  // a newer request replaces an older one still running
    return op;
}

// True means the request was accepted, not that the scene is already in place. Of several requests
// within one frame the last one wins.
bool World::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        spdlog::error("scene \"{}\" is not registered", name);
        return false;
    }
    // Inside a frame the swap waits for the end of it: callbacks still running must not see
    // their objects freed under them.
    if (stepping_)
        deferredLoad_ = std::string(name);
    else
        ReplaceScene(std::string(name));
    return true;
}

// The old objects are flushed before the name changes and the builder runs, so their OnDestroy
// still sees the old scene name and none of the new objects. The new objects are awake on return,
// but their Start waits for the next Step.
void World::ReplaceScene(const std::string& name) {
    for (auto* o : objects_) {
        const GameObject* root = o;
        while (const GameObject* p = root->transform().Parent()) root = p;
        // Only the root's flag counts, so a whole tree survives or goes together.
        if (!root->surviveSceneChange_) MarkForDestroy(*o);
    }
    FlushDestroys();
    currentScene_ = name;
    SceneBuilder builder = scenes_.at(name);  // a copy: the builder may register scenes
    builder(*this);
    FlushAwake();
}

void World::AdvanceSceneLoad() {
    if (!pendingLoad_) return;
    AsyncOperation& op = *pendingLoad_;
    // holdSceneLoads stops the count at its last frame: a load of 4 frames waits at progress 0.75
    // until the hold is lifted.
    if (op.framesLeft_ > 1 || !holdSceneLoads) --op.framesLeft_;
    if (op.framesLeft_ > 0) {
        op.progress_ = 1.0f - static_cast<float>(op.framesLeft_) / op.framesTotal_;
        return;
    }
    // Taken out of pendingLoad_ first, so a load requested by the new scene's builder or Awake is
    // kept for later frames. done_ is set after the swap, so whoever sees it true finds the new
    // scene in place.
    AsyncOperationPtr done = std::move(pendingLoad_);
    ReplaceScene(done->scene_);
    done->progress_ = 1.0f;
    done->done_ = true;
}

// --- The frame -----------------------------------------------------------------------------

bool World::TakesPart(const Component& c) {
    // Asked right before each callback, so a component that an earlier callback disabled or
    // destroyed is skipped in the same pass.
    return c.started_ && c.enabled && !c.owner_->pendingDestroy_ && c.owner_->ActiveInHierarchy();
}

void World::Step(float unscaledDeltaTime) {
    // A long stall counts as at most maxFrameDelta, and a negative length as zero.
    float frame = std::clamp(unscaledDeltaTime, 0.0f, maxFrameDelta);
    time_.unscaledDeltaTime = frame;
    time_.deltaTime = frame * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += frame;
    ++time_.frameCount;

    stepping_ = true;
    FlushAwake();
    RunStarts();
    RunFixedSteps();
    // The physics steps left their own step length in deltaTime. It is worked out again, with any
    // timeScale a callback has just set.
    time_.deltaTime = frame * time_.timeScale;
    RunStarts();  // objects created during physics steps start before their first Update
    RunUpdates();
    RunRoutines();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Animate(*this, time_.deltaTime);
    RunLateUpdates();
    stepping_ = false;  // end-of-frame work may swap scenes at once
    EndOfFrame();
    // With 0.01 s left over and a step of 0.02 s this is 0.5: drawing falls halfway between two
    // physics steps.
    time_.fixedAlpha = static_cast<float>(accumulator_ / time_.fixedDeltaTime);
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->PreRender(*this, time_.fixedAlpha);
}

void World::RunStarts() {
    // Index loop: Start may create objects, whose components join the queue behind.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        if (c->started_ || c->owner_->pendingDestroy_) continue;
        // Inactive components stay in the queue, since the clean-up below removes just the started
        // and the dying, and they start in a later pass once active.
        if (!c->owner_->ActiveInHierarchy()) continue;
        c->started_ = true;
        c->Start();
        FlushAwake();
    }
    std::erase_if(startQueue_,
                  [](Component* c) { return c->started_ || c->owner_->pendingDestroy_; });
}

void World::RunFixedSteps() {
    accumulator_ += time_.deltaTime;
    const float step = time_.fixedDeltaTime;
    int steps = 0;
    // The small slack lets a step run when rounding leaves the sum a hair short. A scaled frame of
    // 0.05 s with steps of 0.02 s runs two and carries 0.01 s into the next frame.
    while (accumulator_ + 1e-7 >= step && steps < maxStepsPerFrame) {
        time_.deltaTime = step;
        // The count is fixed beforehand because callbacks may add components; those have not
        // started yet and would be skipped anyway. Indexing stays valid when the vector
        // reallocates.
        std::size_t count = fixedComponents_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (TakesPart(*fixedComponents_[i])) fixedComponents_[i]->FixedUpdate();
        // Index loops: a system may be added from inside another's callback.
        for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(*this, step);
        FlushAwake();
        RunStarts();
        accumulator_ -= step;
        ++steps;
        if (time_.timeScale == 0.0f) {  // frozen mid-frame: drop what was left
            accumulator_ = 0;
            break;
        }
    }
    // After a frame that hit the step limit, at most one step of backlog is kept, so slow frames
    // do not pile up ever more physics work.
    if (steps == maxStepsPerFrame) accumulator_ = std::min(accumulator_, double(step));
    // The slack above can take the remainder slightly below zero, which would make fixedAlpha
    // negative.
    if (accumulator_ < 0) accumulator_ = 0;
}

void World::RunUpdates() {
    std::size_t count = updateComponents_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (TakesPart(*updateComponents_[i])) updateComponents_[i]->Update();
    FlushAwake();
}

void World::RunLateUpdates() {
    std::size_t count = lateComponents_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (TakesPart(*lateComponents_[i])) lateComponents_[i]->LateUpdate();
    FlushAwake();
}

// Expired delays are marked first, so they leave in the same flush as everything destroyed during
// the frame. A scene swap follows, when no update callback is running any more.
void World::EndOfFrame() {
    for (auto& d : delayedDestroys_) {
        d.remaining -= time_.deltaTime;
        if (d.remaining <= 0)
            if (GameObject* o = d.object.Get()) MarkForDestroy(*o);
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) {
        return d.remaining <= 0 || !d.object.Get() || d.object->IsBeingDestroyed();
    });
    FlushDestroys();
    if (!deferredLoad_.empty()) {
        std::string name = std::move(deferredLoad_);
        deferredLoad_.clear();
        // A direct LoadScene cancels an asynchronous load that is still counting.
        pendingLoad_.reset();
        ReplaceScene(name);
    }
    AdvanceSceneLoad();
}

void World::FlushDestroys() {
    // OnDestroy may destroy more: repeat until nothing new appears.
    while (!destroyQueue_.empty()) {
        std::vector<GameObject*> batch;
        // Swapping leaves the queue empty for whatever OnDestroy adds, which the next round
        // handles.
        batch.swap(destroyQueue_);
        if (!tearingDown_)
            for (GameObject* o : batch)
                for (std::size_t i = 0; i < o->components_.size(); ++i)
                    if (o->components_[i]->awoken_) o->components_[i]->OnDestroy();
        for (GameObject* o : batch)
            for (auto& r : routines_)
                if (r->ownerObject == o->Ref()) r->stopped = true;
        // Only objects under a surviving parent are detached; those whose parent is dying as well
        // go with it.
        for (GameObject* o : batch)
            if (GameObject* p = o->transform().Parent(); p && !p->pendingDestroy_)
                o->transform().SetParent(nullptr);
        // The test is the flag, not membership of the batch, so objects marked by an OnDestroy
        // just now leave the lists here too and are freed in the next round.
        auto dying = [](const GameObject* o) { return o->pendingDestroy_; };
        std::erase_if(updateComponents_, [&](Component* c) { return dying(c->owner_); });
        std::erase_if(fixedComponents_, [&](Component* c) { return dying(c->owner_); });
        std::erase_if(lateComponents_, [&](Component* c) { return dying(c->owner_); });
        std::erase_if(startQueue_, [&](Component* c) { return dying(c->owner_); });
        std::erase_if(awakeQueue_, [&](Component* c) { return dying(c->owner_); });
        awakeCursor_ = std::min(awakeCursor_, awakeQueue_.size());
        std::erase_if(objects_, dying);
        PruneRoutines();
        for (GameObject* o : batch) {
            std::uint32_t index = o->Ref().Index();
            ObjectSlot& slot = slots_[index];
            GameObject* gone = slot.object;
            slot.object = nullptr;  // handles read empty while it is torn down
            HierarchyChanged();     // children of the removed now have no parent
            delete gone;
            // If slot 5 was at generation 2, its next object gets 3, and handles still holding 2
            // do not refer to the newcomer.
            ++slot.generation;
            freeSlots_.push_back(index);
        }
    }
}

// --- Timed routines ---------------------------------------------------------------------

void World::StartRoutine(Component& owner, std::string name, Routine routine) {
    // Release hands the coroutine over to the world, which destroys it in PruneRoutines or the
    // destructor. An empty routine is ignored.
    Routine::Handle h = routine.Release();
    if (!h) return;
    auto entry = std::make_unique<RoutineEntry>(
        RoutineEntry{&owner, owner.Object(), std::move(name), h, false});
    // This pointer stays good even if the first pass starts more routines and routines_ grows,
    // because each entry is allocated on its own.
    RoutineEntry* raw = entry.get();
    routines_.push_back(std::move(entry));
    Resume(*raw);  // the first pass runs at once
    if (routineDepth_ == 0) PruneRoutines();
}

bool World::Resume(RoutineEntry& entry) {
    ++routineDepth_;
    entry.handle.resume();
    --routineDepth_;
    auto& promise = entry.handle.promise();
    // A wait that was just set is stamped with the current frame, so RunRoutines does not count
    // this frame's time towards it.
    if (promise.waitSetFrame == -2) promise.waitSetFrame = time_.frameCount;
    if (entry.handle.done()) entry.stopped = true;
    return !entry.stopped;
}

// Stops every routine of this owner with that name. A routine that stops itself still runs on to
// its next suspension, since only a flag is set here.
void World::StopRoutine(const Component& owner, std::string_view name) {
    for (auto& r : routines_)
        if (r->owner == &owner && r->name == name) r->stopped = true;
    if (routineDepth_ == 0) PruneRoutines();
}

bool World::IsRoutineRunning(const Component& owner, std::string_view name) const {
    for (auto& r : routines_)
        if (!r->stopped && r->owner == &owner && r->name == name) return true;
    return false;
}

int World::RoutineCount() const {
    int n = 0;
    for (auto& r : routines_) n += r->stopped ? 0 : 1;
    return n;
}

void World::RunRoutines() {
    // Routines started during this pass have already had their first run and are left for the next
    // frame.
    std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& r = *routines_[i];
        if (r.stopped || !r.ownerObject.Get()) {
            r.stopped = true;
            continue;
        }
        if (!r.owner->gameObject().ActiveInHierarchy()) continue;  // asleep while inactive
        auto& p = r.handle.promise();
        if (p.waitSetFrame == time_.frameCount) continue;  // waits begin counting next frame
        bool due = false;
        switch (p.wait) {
            case WaitKind::None:
            case WaitKind::NextFrame:
                due = true;
                break;
            case WaitKind::ScaledSeconds:
                // A wait of 0.05 s in frames of 0.02 s goes to 0.03, 0.01 and -0.01, so it resumes
                // on the third counted frame; the overshoot is not carried over.
                p.remaining -= time_.deltaTime;
                due = p.remaining <= 1e-6;
                break;
            case WaitKind::RealSeconds:
                p.remaining -= time_.unscaledDeltaTime;
                due = p.remaining <= 1e-6;
                break;
        }
        if (due) {
            // Cleared before resuming, so an old wait is not mistaken for a new one.
            p.wait = WaitKind::None;
            Resume(r);
        }
    }
    PruneRoutines();
}

void World::PruneRoutines() {
    if (routineDepth_ > 0) return;  // never free a frame that is still running
    // The predicate also frees the coroutine, which works because erase_if applies it exactly once
    // to each entry.
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& r) {
        if (!r->stopped) return false;
        r->handle.destroy();
        return true;
    });
}

}  // namespace ember
