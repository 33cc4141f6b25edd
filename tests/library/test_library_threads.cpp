// Copies of one Fluid on eight threads at once: each thread computes its
// share of 10 000 states (single-phase, two-phase and saturated, from
// several input pairs) on its own copy, and every value must equal, bit
// for bit, what one thread computes for the same state alone.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <thread>
#include <vector>

#include "norvante/norvante.hpp"

namespace norvante {
namespace {

constexpr int NUM_STATES = 10000;
constexpr int NUM_THREADS = 8;

struct Request {
  Input input;
  double a, b;
};

// The states of the test, in SI base units: isobars from the vapour
// through the dome into the liquid, isotherms across the critical
// temperature, saturation states, and temperatures below the range.
std::vector<Request> requests() {
  std::vector<Request> r;
  r.reserve(NUM_STATES);
  for (int i = 0; static_cast<int>(r.size()) < NUM_STATES; ++i) {
    const double u = (i % 97) / 97.0;
    switch (i % 6) {
      case 0: r.push_back({Input::PT, 1e5 + 5e6 * u, 70.0 + 200.0 * u * u}); break;
      case 1: r.push_back({Input::TD, 65.0 + 300.0 * u, 10.0 + 30000.0 * u}); break;
      case 2: r.push_back({Input::PH, 2e5 + 2e6 * u, -3000.0 + 9000.0 * u}); break;
      case 3: r.push_back({Input::TX, 70.0 + 50.0 * u, u}); break;
      case 4: r.push_back({Input::PSAT, 2e4 + 3e6 * u, 0.0}); break;
      case 5: r.push_back({Input::PT, 1e6, 50.0 + 30.0 * u}); break;  // below the range in part
    }
  }
  return r;
}

// Every value of a result, and of its saturated sides, as bits; a
// rejection by its kind.
using Bits = std::vector<std::uint64_t>;

void append(Bits& out, const std::optional<double>& v) {
  std::uint64_t bits = 0;
  if (v) std::memcpy(&bits, &*v, sizeof bits);
  out.push_back(v ? bits : 0xFFFF'FFFF'FFFF'FFFFull);
}

void append(Bits& out, const State& s) {
  for (int i = 1; i <= NUM_VARIABLES; ++i) append(out, s.find(static_cast<Variable>(i)));
  append(out, s.quality());
  out.push_back(static_cast<std::uint64_t>(s.phase()));
}

Bits bits_of(const StateResult& r) {
  Bits out;
  if (const Rejection* no = std::get_if<Rejection>(&r)) {
    out.push_back(1000 + static_cast<std::uint64_t>(no->kind));
    return out;
  }
  const State& s = std::get<State>(r);
  append(out, s);
  if (s.liquid()) append(out, *s.liquid());
  if (s.vapor()) append(out, *s.vapor());
  return out;
}

TEST(Threads, EightCopiesGiveTheBitsOfOneThread) {
  const Fluid original = Fluid::load("nitrogen");
  const std::vector<Request> work = requests();

  // One thread, one copy, every state in order.
  std::vector<Bits> alone(work.size());
  {
    Fluid f = original;
    for (std::size_t i = 0; i < work.size(); ++i) alone[i] = bits_of(f.try_state(work[i].input, work[i].a, work[i].b));
  }

  // Eight threads, a copy each, the states dealt out in turn, so that each
  // copy meets them in another order and with other predecessors.
  std::vector<Bits> shared(work.size());
  std::vector<std::thread> threads;
  for (int t = 0; t < NUM_THREADS; ++t) {
    threads.emplace_back([&, t] {
      Fluid f = original;
      for (std::size_t i = static_cast<std::size_t>(t); i < work.size(); i += NUM_THREADS) {
        shared[i] = bits_of(f.try_state(work[i].input, work[i].a, work[i].b));
      }
    });
  }
  for (std::thread& t : threads) t.join();

  int states = 0, two_phase = 0, rejected = 0;
  for (std::size_t i = 0; i < work.size(); ++i) {
    ASSERT_EQ(shared[i], alone[i]) << "state " << i << " " << input_code(work[i].input) << " " << work[i].a << " "
                                   << work[i].b;
    if (alone[i].size() == 1) {
      ++rejected;
    } else {
      ++states;
      two_phase += alone[i].size() > 33 ? 1 : 0;
    }
  }
  // The sample holds all three kinds of result.
  EXPECT_GT(states, NUM_STATES / 2);
  EXPECT_GT(two_phase, NUM_STATES / 10);
  EXPECT_GT(rejected, 0);
}

// A fluid whose transport is mapped onto a reference fluid: each thread
// loads the reference's equation of state into stores of its own, and
// every value, viscosity and conductivity among them, is that of one
// thread alone.
TEST(Threads, MappedTransportOnEightCopiesGivesTheBitsOfOneThread) {
  const Fluid original = Fluid::load("CO");
  std::vector<Request> work;
  for (int i = 0; i < 800; ++i) {
    const double u = (i % 89) / 89.0;
    work.push_back({Input::PT, 1e5 + 1e7 * u * u, 70.0 + 430.0 * ((i * 7) % 101) / 101.0});
  }
  std::vector<Bits> alone(work.size());
  int with_viscosity = 0;
  {
    Fluid f = original;
    for (std::size_t i = 0; i < work.size(); ++i) {
      const StateResult r = f.try_state(work[i].input, work[i].a, work[i].b);
      if (const State* s = std::get_if<State>(&r)) with_viscosity += s->find(Variable::VISCOSITY) ? 1 : 0;
      alone[i] = bits_of(r);
    }
  }
  EXPECT_GT(with_viscosity, 700);
  std::vector<Bits> shared(work.size());
  std::vector<std::thread> threads;
  for (int t = 0; t < NUM_THREADS; ++t) {
    threads.emplace_back([&, t] {
      Fluid f = original;
      for (std::size_t i = static_cast<std::size_t>(t); i < work.size(); i += NUM_THREADS)
        shared[i] = bits_of(f.try_state(work[i].input, work[i].a, work[i].b));
    });
  }
  for (std::thread& t : threads) t.join();
  for (std::size_t i = 0; i < work.size(); ++i)
    ASSERT_EQ(shared[i], alone[i]) << "state " << i << " " << work[i].a << " Pa " << work[i].b << " K";
}

}  // namespace
}  // namespace norvante
