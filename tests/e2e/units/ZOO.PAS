program Zoo;
uses Animals;
type
  PBird = ^TBird;
  TBird = object(TAnimal)
    canFly: Boolean;
    constructor Init(const n: string; fly: Boolean);
    function Sound: string; virtual;
  end;
  TPuppy = object(TDog)
    function Sound: string; virtual;
  end;
constructor TBird.Init(const n: string; fly: Boolean);
begin
  inherited Init(n, 2);
  canFly := fly;
end;
function TBird.Sound: string;
begin
  if canFly then
    Sound := 'tweet'
  else
    Sound := 'squawk';
end;
function TPuppy.Sound: string;
begin
  Sound := 'small ' + inherited Sound;
end;
var
  all: array[1..4] of PAnimal;
  pup: TPuppy;
  i: Integer;
begin
  all[1] := New(PAnimal, Init('fish', 0));
  all[2] := New(PDog, Init('rex'));
  all[3] := New(PBird, Init('tweety', True));
  all[4] := New(PBird, Init('pingu', False));
  for i := 1 to 4 do
    all[i]^.Speak;
  pup.Init('bit');
  pup.Speak;
  all[1] := @pup;
  all[1]^.Speak;
end.
