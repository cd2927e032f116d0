#include "platform/content/SceneManager.hpp"

#include <stdexcept>
#include <string>

#include "platform/content/BlueprintBuilder.hpp"
#include "platform/content/ContentError.hpp"
#include "platform/content/ContentLibrary.hpp"
#include "platform/debug/DebugCheck.hpp"
#include "platform/debug/DebugLog.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/SortingLayers.hpp"
#include "platform/scene/World.hpp"

namespace engine {

namespace {

// A background load builds at most about this many objects per frame (always a whole root).
constexpr size_t kObjectsPerFrame = 64;

// Objects made here belong to `build`; the world's own active scene comes back afterwards.
class SceneNumber {
  public:
    SceneNumber(World& world, int build) : world_(world), previous_(world.activeScene()) {
        world.setActiveScene(build);
    }
    ~SceneNumber() { world_.setActiveScene(previous_); }

  private:
    World& world_;
    int previous_;
};

// Destroys the old scene, sparing the new one built dormant in `batch`, then wakes the new one.
void replaceScene(World& world, World::Batch& batch, int build) {
    world.setActiveScene(build);
    batch.suspend();  // objects that the old scene's onDestroy makes are its own, not dormant
    world.clearScene(batch);
    batch.commit();
}

}  // namespace

struct SceneManager::Job {
    std::shared_ptr<SceneLoad> handle;
    std::unique_ptr<World::Batch> batch;
    std::unique_ptr<BlueprintBuilder> builder;  // declared after the batch: it goes first
    size_t next = 0;
    bool built = false;
};

SceneManager::SceneManager(World& world) : world_(world) {}

SceneManager::~SceneManager() {
    cancelJob();
}

int SceneManager::order() const {
    return Renderer::kOrder + 1;
}

void SceneManager::setContent(const ContentLibrary& content) {
    content_ = &content;
    applyLayers();
    content.applyPhysicsLayers(world_.system<Physics2D>());
}

const ContentLibrary& SceneManager::library() const {
    if (!content_) throw std::logic_error("SceneManager: setContent before loading a scene");
    return *content_;
}

void SceneManager::applyLayers() {
    auto& layers = world_.system<SortingLayers>();
    if (content_ && layers.layers() != content_->sortingLayers())
        layers.setLayers(content_->sortingLayers());
    // Physics layers as the sorting ones: a scene load keeps what code changed at run time,
    // unless the content's list of names differs (content loaded anew).
    auto& physics = world_.system<Physics2D>();
    if (content_ && physics.layers() != content_->physicsLayers())
        content_->applyPhysicsLayers(physics);
}

int SceneManager::activeScene() const {
    return world_.activeScene();
}

void SceneManager::loadScene(int build) {
    ENGINE_DEBUG_CHECK(!world_.inFrame(),
                       "SceneManager::loadScene(" + std::to_string(build) +
                           ") was called inside a frame (a component hook, routine or bound "
                           "operation): it destroys objects while the frame walks them. Call "
                           "requestLoad(" +
                           std::to_string(build) +
                           ") there instead; it replaces the scene at the end of the frame.");
    const Blueprint& blueprint = library().scene(build);
    World::Batch batch(world_);
    {
        SceneNumber number(world_, build);
        BlueprintBuilder builder(world_, blueprint);
        for (size_t i = 0; i < builder.rootCount(); ++i) builder.buildRoot(i);
        builder.finish();
    }
    cancelJob();
    requested_.reset();
    applyLayers();
    replaceScene(world_, batch, build);
}

void SceneManager::requestLoad(int build) {
    library().requireScene(build);  // an unknown build fails here, in the caller's frame
    cancelJob();
    requested_ = build;
}

std::shared_ptr<const SceneLoad> SceneManager::loadSceneAsync(int build) {
    library().requireScene(build);
    cancelJob();
    requested_.reset();
    job_ = std::make_unique<Job>();
    job_->handle = std::make_shared<SceneLoad>(build);
    return job_->handle;
}

void SceneManager::cancelJob() {
    if (!job_) return;
    job_->handle->cancelled_ = true;
    job_.reset();
}

void SceneManager::frameEnd() {
    if (requested_) {
        const int build = *requested_;
        requested_.reset();
        try {
            loadScene(build);
        } catch (const ContentError& fault) {
            report(build, fault);
        }
    } else if (job_) {
        advance(*job_);
    }
}

// A load that game code asked for and that the content cannot give: the frame goes on with
// the old scene, and the fault is told where diagnostics go.
void SceneManager::report(int build, const std::exception& fault) {
    world_.system<DebugLog>().write("scene " + std::to_string(build) +
                                    " was not loaded: " + fault.what());
}

// One frame's share of a background load. The frame after the last share, the scene replaces
// the old one.
void SceneManager::advance(Job& job) {
    if (job.built) {
        activate();
        return;
    }
    try {
        buildShare(job);
    } catch (const ContentError& fault) {
        // Taken off first, so the dormant part goes before the fault is told.
        std::unique_ptr<Job> failed = std::move(job_);
        const std::shared_ptr<SceneLoad> handle = failed->handle;
        failed.reset();
        handle->fault_ = fault.what();
        report(handle->build(), fault);
    } catch (...) {
        cancelJob();
        throw;
    }
}

// Some roots, dormant (the scene's file read before the first); the fields once all exist.
void SceneManager::buildShare(Job& job) {
    if (!job.batch) {
        const Blueprint& blueprint = library().scene(job.handle->build());
        job.batch = std::make_unique<World::Batch>(world_);
        job.builder = std::make_unique<BlueprintBuilder>(world_, blueprint);
    } else {
        job.batch->resume();
    }
    const size_t roots = job.builder->rootCount();
    {
        SceneNumber number(world_, job.handle->build());
        const size_t start = world_.objectCount();
        while (job.next < roots && world_.objectCount() - start < kObjectsPerFrame)
            job.builder->buildRoot(job.next++);
        if (job.next == roots) {
            job.builder->finish();
            job.built = true;
        }
    }
    job.batch->suspend();
    job.handle->progress_ = roots == 0 || job.built ? 0.9f : 0.9f * float(job.next) / float(roots);
}

void SceneManager::activate() {
    // Taken off first: the hooks of the old scene and the new one may start another load.
    std::unique_ptr<Job> job = std::move(job_);
    applyLayers();
    replaceScene(world_, *job->batch, job->handle->build());
    job->handle->progress_ = 1;
    job->handle->done_ = true;
}

}  // namespace engine
