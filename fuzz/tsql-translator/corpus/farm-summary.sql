select * from agr.[Farm Summary]
where YearId = :YearId
and FarmId = :FarmId order by PaddockName